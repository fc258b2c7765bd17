// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// A run of consecutive ticks: the first one's deadline, and one period apart.
struct LotePulsos {
    std::chrono::steady_clock::time_point primeiro;
    std::chrono::microseconds periodo;
    int quantos;

    std::chrono::steady_clock::time_point prazo(int indice) const { return primeiro + periodo * indice; }
};

// A thread that hands out ticks with absolute deadlines, start + n x period, so
// the lateness of one wake-up never shifts the ones after it. Each tick goes out
// a lookahead before its deadline, so whatever handles it has that long to
// place what it does at the deadline itself; and the ticks due within one batch
// go out together, so neither this thread nor the handler wakes for every tick.
class RelogioSync {
public:
    using Cronometro = std::chrono::steady_clock;

    // Every wake-up of this thread and of the handler's costs far more than
    // handling the ticks it brings, so a batch spans a tenth of a second: ten
    // of each a second, however fast the clock ticks.
    static constexpr std::chrono::milliseconds antecedenciaPadrao{250};
    static constexpr std::chrono::milliseconds lotePadrao{100};

    explicit RelogioSync(std::function<void(const LotePulsos& pulsos)> entregar,
                         std::chrono::microseconds antecedencia = antecedenciaPadrao,
                         std::chrono::microseconds lote = lotePadrao);
    ~RelogioSync();
    RelogioSync(const RelogioSync&) = delete;
    RelogioSync& operator=(const RelogioSync&) = delete;

    // While running, the new period counts from the last deadline handed out.
    void definirPeriodo(std::chrono::microseconds periodo);
    // The first tick is due one period after desde (the start, or a deadline
    // ahead whose grid the ticks keep).
    void iniciar(Cronometro::time_point desde = Cronometro::now());
    // Once this returns, entregar is not called again until the next start.
    void parar();

private:
    // The clock's own thread: it only waits for deadlines and hands out ticks.
    void executar();

    std::function<void(const LotePulsos&)> entregar;
    const std::chrono::microseconds antecedencia;
    const std::chrono::microseconds lote;
    std::mutex mutex;
    std::condition_variable despertar;
    std::chrono::microseconds periodo{1000};
    Cronometro::time_point inicio;
    std::int64_t pulsos = 0;  // ticks handed out since inicio
    bool correndo = false;
    bool encerrar = false;
    std::thread linha;  // last: starts once everything it reads is set up
};
