// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/Engasgos.h"

#include <csignal>
#include <sys/types.h>

// Runs a thread that alternates SIGSTOP and SIGCONT on a process until the destructor sets
// encerrar under the mutex, wakes the thread and joins it.
Engasgos::Engasgos(qint64 processo, std::chrono::milliseconds parada, std::chrono::milliseconds periodo)
    : processo(processo), parada(parada), periodo(periodo), linha(&Engasgos::executar, this)
{
}

Engasgos::~Engasgos()
{
    {
        const std::lock_guard trava(mutex);
        encerrar = true;
    }
    acordar.notify_one();
    linha.join();
}

void Engasgos::executar()
{
    std::unique_lock trava(mutex);
    auto proxima = std::chrono::steady_clock::now();
    while (!encerrar) {
        kill(static_cast<pid_t>(processo), SIGSTOP);
        // Woken early by the end, it still lets the process go on.
        acordar.wait_for(trava, parada, [this] { return encerrar; });
        kill(static_cast<pid_t>(processo), SIGCONT);
        // Counts from the previous deadline, not from now, so the stops do not drift: with parada
        // 100 ms and periodo 1000 ms, the process runs for about 900 ms between them.
        proxima += periodo;
        acordar.wait_until(trava, proxima, [this] { return encerrar; });
    }
}
