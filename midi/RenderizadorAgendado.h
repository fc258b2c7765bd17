// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/FilaAgendada.h"

#include <chrono>
#include <cstdint>
#include <fluidsynth/types.h>

// Renders a FluidSynth synthesizer for an audio output and starts every
// scheduled message at the 64-sample block (FluidSynth's step) nearest to its
// moment, instead of at the start of the next buffer.
class RenderizadorAgendado {
public:
    using Cronometro = std::chrono::steady_clock;

    RenderizadorAgendado(fluid_synth_t* sintetizador, double taxa);

    // From the sending thread.
    void agendar(const EventoAgendado& evento);
    void retirar(Cronometro::time_point desde);
    // True once everything scheduled has been rendered or withdrawn.
    bool vazio() const;
    std::uint64_t perdidas() const;

    // From the audio thread (real time: never waits, allocates or logs):
    // renders the next frames of the stream, the first of which sounds at
    // inicio. The arguments are those of FluidSynth's audio callback.
    int renderizar(int quadros, int nfx, float* fx[], int nout, float* out[], Cronometro::time_point inicio);
    // From the audio thread: nothing sounds, and nothing waits to be rendered.
    bool silencioso() const;
    // From the audio thread: the frames rendered so far.
    std::int64_t quadrosRenderizados() const;
    double taxa() const;

    // Hands one message to the synthesizer at once.
    static void aplicar(fluid_synth_t* sintetizador, const EventoMidi& evento);

private:
    // Renders frames inicio.. of the buffers, skipping silence where it can.
    int processar(int inicio, int quadros, int nfx, float* fx[], int nout, float* out[]);
    // Has FluidSynth render them, adding to the buffers.
    int sintetizar(int inicio, int quadros, int nfx, float* fx[], int nout, float* out[]);

    fluid_synth_t* sintetizador;
    double quadrosPorSegundo;
    FilaAgendada fila;
    std::int64_t renderizados = 0;  // frames rendered so far
};
