#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

// Where a moment of the steady clock falls in a stream of audio frames that a
// device consumes at its own pace. It is told when each buffer's turn came; a
// thread wakes late but never early, so the earliest of the recent turns is the
// one that came on time, and the jitter of the others does not move the clicks.
// Old turns are forgotten, so it follows a stream that drifts, gradually; a
// stream that lost time at once (a skipped cycle) is followed as soon as that
// is plain.
class MapaQuadros {
public:
    using Cronometro = std::chrono::steady_clock;

    explicit MapaQuadros(double taxa);

    // The turn of the buffer that starts at this frame came now.
    void observar(Cronometro::time_point agora, std::int64_t quadro);
    // The frame, with its fraction, at which the moment falls; meaningless
    // before the first turn.
    double quadroDe(Cronometro::time_point momento) const;
    // The moment at which the frame falls; the inverse of quadroDe.
    Cronometro::time_point momentoDe(std::int64_t quadro) const;
    double taxa() const;

private:
    struct Observacao {
        std::int64_t agora;   // nanoseconds of the steady clock
        double origem;        // when frame 0 would have had its turn, nanoseconds
    };

    static constexpr std::size_t capacidade = 8192;

    double quadrosPorNanossegundo;
    // The candidates for the earliest origin within the window, oldest first;
    // each later one has a smaller origin than those before it is dropped.
    std::array<Observacao, capacidade> candidatos{};
    std::size_t primeiro = 0;
    std::size_t quantos = 0;
    // The moments of the latest turns, and how many in a row came well after
    // the earliest origin.
    std::array<std::int64_t, 16> ultimas{};
    std::size_t observadas = 0;
    std::size_t atrasadasSeguidas = 0;
    // When frame 0 is taken to have had its turn: the earliest candidate, or on
    // its way there.
    double origem = 0;
};
