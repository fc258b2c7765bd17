// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/RelogioSync.h"

#include "midi/TempoReal.h"
#include "platform/Registro.h"

#include <pthread.h>

#include <algorithm>

RelogioSync::RelogioSync(std::function<void(const LotePulsos&)> entregar, std::chrono::microseconds antecedencia,
                         std::chrono::microseconds lote)
    : entregar(std::move(entregar)), antecedencia(antecedencia), lote(lote), linha(&RelogioSync::executar, this)
{
}

RelogioSync::~RelogioSync()
{
    {
        std::lock_guard trava(mutex);
        encerrar = true;
    }
    despertar.notify_one();
    linha.join();
}

void RelogioSync::definirPeriodo(std::chrono::microseconds novo)
{
    std::lock_guard trava(mutex);
    if (correndo) {
        inicio += periodo * pulsos;
        pulsos = 0;
    }
    periodo = novo;
    despertar.notify_one();
}

void RelogioSync::iniciar(Cronometro::time_point desde)
{
    std::lock_guard trava(mutex);
    inicio = desde;
    pulsos = 0;
    correndo = true;
    despertar.notify_one();
}

void RelogioSync::parar()
{
    std::lock_guard trava(mutex);
    correndo = false;
    despertar.notify_one();
}

void RelogioSync::executar()
{
    // Named, so that its share of the process shows in the system's tools.
    pthread_setname_np(pthread_self(), "relogio-sync");
    // A late wake-up only eats into the lookahead, but a desktop busy enough
    // can eat all of it.
    // Low among real-time priorities: above every normal thread, below the
    // audio threads, the sound server's and JACK's.
    const std::string recusa = pedirTempoReal(5);
    if (!recusa.empty())
        Registro::escrever("relogio-sync", QStringLiteral("the clock runs without real-time priority (%1)")
                                               .arg(QString::fromStdString(recusa)));
    std::unique_lock trava(mutex);
    while (!encerrar) {
        if (!correndo) {
            despertar.wait(trava);
            continue;
        }
        const Cronometro::time_point proximo = inicio + periodo * (pulsos + 1);
        const Cronometro::time_point agora = Cronometro::now();
        if (agora < proximo - antecedencia) {
            // Woken early by a change of state or period: look again.
            despertar.wait_until(trava, proximo - antecedencia);
            continue;
        }
        // Every tick due before the next wake-up goes now.
        const auto limite = agora + antecedencia + lote;
        const auto quantos = std::max<std::int64_t>(1, (limite - inicio) / periodo - pulsos);
        pulsos += quantos;
        // Called under the lock, so parar() returning means no tick is on its way.
        entregar({proximo, periodo, static_cast<int>(quantos)});
    }
}
