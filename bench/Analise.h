// SPDX-License-Identifier: GPL-3.0-or-later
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
    std::size_t esperados = 0;   // from the first click to the last, one per ideal interval
    std::size_t intervalos = 0;  // between consecutive clicks, free of skips
    double p50 = 0, p99 = 0, maximo = 0;  // |interval - ideal|, in frames
    double deriva = 0;                     // sum of (interval - ideal) over those intervals, frames
    std::size_t intervalosComSalto = 0;
    double maximoComSalto = 0;             // |interval - ideal| across a skip, frames
};

// Where the clicks fall on the steady clock, in microseconds: against their
// ticks' deadlines (the mean is the output's constant latency), or, for a
// player whose deadlines are unknown, against a grid of ideal intervals from
// its first click (only the spread means anything).
struct Deslocamento {
    bool valido = false;
    bool contraPrazos = false;
    double media = 0, desvio = 0;
    double p1 = 0, p99 = 0;
    // Clicks touched by a skip, left out of the figures above, and the
    // farthest of them from the mean.
    std::size_t apartados = 0;
    double piorApartado = 0;
};

// Onsets of clicks in recorded audio, in frames from the first sample (48 kHz),
// for clicks idealQuadros apart when on time. A quarter second apart or more,
// what rings of a click dies away before the next: one starts after at least
// 50 ms of what rang on before it (iniciosSons). Closer clicks ring into the
// next, so one starts where the magnitude passes a fiftieth of the
// recording's peak and three times the loudest of the 5 ms before it (but
// their last millisecond, where its own attack rises), a quarter interval
// after the one before at least and not within 5 ms after a millisecond of
// silence (frames the recorder missed); it is placed where its attack first
// reaches half its own peak (the largest of its first 5 ms), a point of a
// sharp attack that neither its loudness nor the ring under it moves.
std::vector<double> iniciosCliques(const std::vector<float>& amostras, double idealQuadros);

// The skips among the recorded cycles.
std::vector<Salto> saltos(const std::vector<CicloGravado>& ciclos, double taxa);

// For each click, whether the server skipped, or the recorder missed a cycle,
// in the interval that ends at it or just before (none without cycles).
std::vector<bool> cliquesComSalto(const std::vector<double>& cliques, const std::vector<CicloGravado>& ciclos,
                                  double taxa);

// Errors of the intervals between consecutive clicks against the ideal one;
// a longer gap counts as clicks lost, and intervals during which the server
// skipped, or the recorder missed a cycle (as the recorded cycles show), are
// kept apart. Without cycles (a stream that cannot skip) none is.
Resultado analisar(const std::vector<double>& cliques, double idealQuadros, const std::vector<CicloGravado>& ciclos,
                   double taxa);

// For clicks whose ideal interval changes from one to the next: the deadline
// of each click among prazos (steady clock, us, ascending), taken as for a
// fixed grid (the last one no more than a quarter of the interval that ends at
// it after the click).
std::vector<std::size_t> prazosDosCliques(const std::vector<double>& instantes, const std::vector<double>& prazos);

// As analisar, each interval against the one between the deadlines of its two
// clicks (indices into prazos, as prazosDosCliques gives them); clicks whose
// deadlines are not consecutive have lost ones between them.
Resultado analisarContraPrazos(const std::vector<double>& cliques, const std::vector<std::size_t>& indices,
                               const std::vector<double>& prazos, const std::vector<CicloGravado>& ciclos,
                               double taxa);

// Offsets of clicks (steady clock, us) from the deadlines inicio + k x
// intervalo; each click is taken for the deadline a quarter interval after it
// at most, so an output may be late by up to three quarters of an interval.
// Clicks touched by a skip are counted apart.
Deslocamento deslocamentosDosPrazos(const std::vector<double>& instantes, const std::vector<bool>& comSalto,
                                    double inicio, double intervalo);
// Offsets of clicks from their deadlines prazos[indices[i]].
Deslocamento deslocamentosDosPrazos(const std::vector<double>& instantes, const std::vector<bool>& comSalto,
                                    const std::vector<std::size_t>& indices, const std::vector<double>& prazos);
// Offsets of clicks from first + n x intervalo.
Deslocamento deslocamentosDaGrade(const std::vector<double>& instantes, double intervalo);
