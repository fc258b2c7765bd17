#pragma once

#include "midi/FilaAgendada.h"
#include "midi/MapaQuadros.h"

#include <cstdint>
#include <fluidsynth/types.h>

// Renders a FluidSynth synthesizer for its audio driver and starts every
// scheduled message at the 64-sample block (FluidSynth's step) nearest to its
// moment, instead of at the start of the next buffer.
class RenderizadorAgendado {
public:
    RenderizadorAgendado(fluid_synth_t* sintetizador, double taxa);

    // From the sending thread.
    void agendar(const EventoAgendado& evento);
    // From the audio thread, with the moment the buffer's turn came; the
    // signature of FluidSynth's audio callback, plus that moment.
    int renderizar(int quadros, int nfx, float* fx[], int nout, float* out[],
                   MapaQuadros::Cronometro::time_point agora);

    // Hands one message to the synthesizer at once.
    static void aplicar(fluid_synth_t* sintetizador, const EventoMidi& evento);

private:
    int processar(int inicio, int quadros, int nfx, float* fx[], int nout, float* out[]);

    fluid_synth_t* sintetizador;
    MapaQuadros mapa;
    FilaAgendada fila;
    std::int64_t renderizados = 0;  // frames rendered so far
};
