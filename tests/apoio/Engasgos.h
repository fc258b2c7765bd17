// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Stops a process for a moment, again and again, as a busy machine stops a
// sound server: once it runs again, the server catches up at once, and asks
// its clients for data in a burst.
class Engasgos {
public:
    Engasgos(qint64 processo, std::chrono::milliseconds parada, std::chrono::milliseconds periodo);
    // Lets the process run on.
    ~Engasgos();
    Engasgos(const Engasgos&) = delete;
    Engasgos& operator=(const Engasgos&) = delete;

private:
    void executar();

    const qint64 processo;
    const std::chrono::milliseconds parada;
    const std::chrono::milliseconds periodo;
    std::mutex mutex;
    std::condition_variable acordar;
    bool encerrar = false;
    std::thread linha;  // last: starts once everything it reads is set up
};
