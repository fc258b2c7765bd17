#pragma once

#include "apoio/GravadorAudioJack.h"

#include <cstddef>
#include <vector>

// A stretch of wall time that the JACK server let pass without counting its
// frames (the dummy backend does that when it wakes up more than a period late).
struct Salto {
    double quadro;        // the first frame after it
    double microssegundos;
};

// The timing of one stream of clicks, in the stream's own frames.
struct Resultado {
    std::size_t cliques = 0;
    std::size_t intervalos = 0;  // those free of skips
    double p50 = 0, p99 = 0, maximo = 0;  // |interval - ideal|, in frames
    double deriva = 0;                     // sum of (interval - ideal) over those intervals, frames
    std::size_t intervalosComSalto = 0;
    double maximoComSalto = 0;             // |interval - ideal| across a skip, frames
};

// Onsets of clicks in recorded audio, in frames from the first sample: where
// the signal rises well above the sound that came before it.
std::vector<double> iniciosAudio(const std::vector<float>& amostras);

// The skips among the recorded cycles.
std::vector<Salto> saltos(const std::vector<CicloGravado>& ciclos, double taxa);

// Errors of the intervals between consecutive clicks against the ideal one;
// intervals during which the server skipped, or the recorder missed a cycle
// (as the recorded cycles show), are kept apart.
Resultado analisar(const std::vector<double>& cliques, double idealQuadros, const std::vector<CicloGravado>& ciclos,
                   double taxa);
