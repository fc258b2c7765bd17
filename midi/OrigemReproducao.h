#pragma once

#include <chrono>
#include <cstdint>

// When the first frame of an audio stream plays, on the steady clock, filtered
// from the sound server's reports, each a little off: a second-order
// delay-locked loop smooths their jitter and follows, without lag, a device
// whose pace parts from the steady clock (crystals stay within 100 ppm). A
// report far from the loop is set aside, so one bad report moves no click; a
// row of them that agree is a jump (the stream lost time), taken at once.
class OrigemReproducao {
public:
    using Cronometro = std::chrono::steady_clock;

    // Reported at agora: the stream's first frame plays at origem.
    void observar(Cronometro::time_point agora, Cronometro::time_point origem);
    // Takes the report as it is, for when the stream is known to have jumped;
    // the drift learnt so far is kept.
    void tomar(Cronometro::time_point agora, Cronometro::time_point origem);
    // False until the first report.
    bool travada() const;
    // The estimate as of the last report.
    Cronometro::time_point origem() const;

private:
    double relativo(Cronometro::time_point momento) const;

    bool temReferencia = false;
    std::int64_t referencia = 0;  // nanoseconds of the first report, what the others count from
    double ultimaVez = 0;         // when the last report came, nanoseconds from referencia
    double estimativa = 0;        // the origin, nanoseconds from referencia
    double deriva = 0;            // how fast the origin moves, nanoseconds per second
    // Reports set aside in a row, and the origin they agree on.
    int foraSeguidos = 0;
    double foraOrigem = 0;
};
