#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// A thread that calls pulso at absolute deadlines, start + n x period, so the
// lateness of one wake-up never shifts the ones after it. Each call carries its
// deadline, so what the tick does can be timed by it rather than by its lateness.
class RelogioSync {
public:
    using Cronometro = std::chrono::steady_clock;

    explicit RelogioSync(std::function<void(Cronometro::time_point prazo)> pulso);
    ~RelogioSync();
    RelogioSync(const RelogioSync&) = delete;
    RelogioSync& operator=(const RelogioSync&) = delete;

    // While running, the new period counts from the last deadline.
    void definirPeriodo(std::chrono::microseconds periodo);
    // The first tick comes one period after the start.
    void iniciar();
    // Once this returns, pulso is not called again until the next start.
    void parar();

private:
    void executar();

    std::function<void(Cronometro::time_point)> pulso;
    std::mutex mutex;
    std::condition_variable despertar;
    std::chrono::microseconds periodo{1000};
    Cronometro::time_point inicio;
    std::int64_t pulsos = 0;  // deadlines passed since inicio
    bool correndo = false;
    bool encerrar = false;
    std::thread linha;  // last: starts once everything it reads is set up
};
