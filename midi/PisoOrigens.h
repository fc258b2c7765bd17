// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// The earliest of the origins observed over a recent window. Each observation
// is a moment and the origin of a stream it implies (when the stream's frame 0
// had, or would have had, its turn). An observation that comes late implies a
// later origin, never an earlier one: a thread wakes late but never early, and
// a server reports the frames it has taken, not those it is taking. So the
// earliest origin of the recent ones is the one observed on time, and the
// lateness of the others moves nothing.
//
// The candidates are kept as a monotonic deque: oldest first, each origin
// later than the one before it, since a later observation with an origin no
// later makes the earlier ones useless. Old observations leave the window, so
// a stream that drifts is followed, gradually; a stream that lost time at once
// (a skipped cycle) is followed as soon as a row of observations all that late
// makes it plain.
class PisoOrigens {
public:
    struct Regras {
        std::chrono::nanoseconds janela;
        std::size_t capacidade;  // the most observations the window can hold
        // How much later than the earliest origin an observation is plainly
        // late (beyond the lateness allowed for, setFolga), and how many such
        // in a row are a loss of time and not lateness.
        double perdaEvidente;  // nanoseconds
        std::size_t seguidasParaPerda;
    };

    explicit PisoOrigens(const Regras& regras);

    // An observation at agora (steady clock, nanoseconds) implying this origin
    // (nanoseconds). Real time: never allocates, waits or logs.
    void observar(std::int64_t agora, double origem);
    // How late an observation may be on its own without being plainly late:
    // a server that moves a whole cycle at a time reports up to a cycle late.
    void setFolga(double nanossegundos);
    // The next observation is taken as it is, as the first one.
    void esquecer();
    // False until the first observation, and after esquecer.
    bool observado() const;
    // When frame 0 is taken to have had its turn: the earliest candidate, or
    // on its way there, in nanoseconds of the steady clock.
    double origem() const;

private:
    struct Observacao {
        std::int64_t agora;
        double origem;
    };

    Observacao& candidato(std::size_t indice);
    void retirarPrimeiro();

    const Regras regras;
    double folga = 0;
    std::vector<Observacao> candidatos;  // a ring, regras.capacidade long
    std::size_t primeiro = 0;
    std::size_t quantos = 0;
    // The moments of the latest observations (a ring, regras.seguidasParaPerda
    // long), and how many in a row came plainly late.
    std::vector<std::int64_t> ultimas;
    std::size_t observadas = 0;
    std::size_t atrasadasSeguidas = 0;
    double estimativa = 0;
};
