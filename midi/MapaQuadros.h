// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/PisoOrigens.h"

#include <chrono>
#include <cstdint>

// Where a moment of the steady clock falls in a stream of audio frames that a
// device consumes at its own pace. It is told when each buffer's turn came; a
// thread wakes late but never early, so the earliest of the recent turns is the
// one that came on time, and the jitter of the others does not move the clicks.
class MapaQuadros {
public:
    using Cronometro = std::chrono::steady_clock;

    explicit MapaQuadros(double taxa);

    // The turn of the buffer that starts at this frame came now. Real time:
    // never allocates, waits or logs.
    void observar(Cronometro::time_point agora, std::int64_t quadro);
    // The frame, with its fraction, at which the moment falls; meaningless
    // before the first turn.
    double quadroDe(Cronometro::time_point momento) const;
    // The moment at which the frame falls; the inverse of quadroDe.
    Cronometro::time_point momentoDe(std::int64_t quadro) const;
    double taxa() const;

private:
    double quadrosPorNanossegundo;
    PisoOrigens piso;
};
