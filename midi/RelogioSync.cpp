#include "midi/RelogioSync.h"

#include <pthread.h>

RelogioSync::RelogioSync(std::function<void(Cronometro::time_point)> pulso)
    : pulso(std::move(pulso)), linha(&RelogioSync::executar, this)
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

void RelogioSync::iniciar()
{
    std::lock_guard trava(mutex);
    inicio = Cronometro::now();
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
    std::unique_lock trava(mutex);
    while (!encerrar) {
        if (!correndo) {
            despertar.wait(trava);
            continue;
        }
        const Cronometro::time_point prazo = inicio + periodo * (pulsos + 1);
        if (Cronometro::now() < prazo) {
            // Woken early by a change of state or period: look again.
            despertar.wait_until(trava, prazo);
            continue;
        }
        ++pulsos;
        // Called under the lock, so parar() returning means no tick is on its way.
        pulso(prazo);
    }
}
