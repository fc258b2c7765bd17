// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/PisoOrigens.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

// When the first frame of a stream on a sound server plays, on the steady
// clock, from the server's reports of the stream's timing. A server that takes
// the frames of its streams a whole cycle at a time (PipeWire's takes 256 to
// 2048 at a time) moves a stream's read index in steps: a report taken some
// time into a cycle implies an origin later by that time, never earlier. So
// the estimate is the earliest origin reported over the last few seconds, and
// the bursts in which reports arrive move nothing. The cycle itself is read off
// the steps of the index, so that only a row of reports later than a cycle
// (and a millisecond) is a jump: the stream lost time, and the estimate takes
// it at once.
class OrigemReproducao {
public:
    using Cronometro = std::chrono::steady_clock;

    explicit OrigemReproducao(int taxa);

    // Reported at agora: the stream's first frame plays at origem, and the
    // server has read this many frames. Real time: never allocates, waits or logs.
    void observar(Cronometro::time_point agora, Cronometro::time_point origem, std::int64_t lidos);
    // Takes the report as it is, for when the stream is known to have jumped
    // (an underrun, another device).
    void tomar(Cronometro::time_point agora, Cronometro::time_point origem, std::int64_t lidos);
    // False until the first report.
    bool travada() const;
    // The estimate as of the last report.
    Cronometro::time_point origem() const;

private:
    // The largest step every recent step of the read index is a whole number of.
    std::int64_t ciclo() const;

    const double quadrosPorSegundo;
    PisoOrigens piso;
    std::array<std::int64_t, 16> passos{};  // the latest steps of the read index, a ring
    std::size_t passosVistos = 0;
    std::int64_t ultimosLidos = -1;
};
