#include "midi/RelogioSync.h"

RelogioSync::RelogioSync(std::function<void()> pulso)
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
    inicio = Relogio::now();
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
    std::unique_lock trava(mutex);
    while (!encerrar) {
        if (!correndo) {
            despertar.wait(trava);
            continue;
        }
        const Relogio::time_point prazo = inicio + periodo * (pulsos + 1);
        if (Relogio::now() < prazo) {
            // Woken early by a change of state or period: look again.
            despertar.wait_until(trava, prazo);
            continue;
        }
        ++pulsos;
        // Called under the lock, so parar() returning means no tick is on its way.
        pulso();
    }
}
