// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/RenderizadorAgendado.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fluidsynth.h>

namespace {

// FluidSynth renders in blocks of this many frames, and a message takes
// effect at the start of the next one.
constexpr std::int64_t bloco = 64;
// Audio drivers give at most a handful of channels.
constexpr int maximoCanais = 32;

}  // namespace

RenderizadorAgendado::RenderizadorAgendado(fluid_synth_t* sintetizador, double taxa)
    : sintetizador(sintetizador), quadrosPorSegundo(taxa)
{
}

void RenderizadorAgendado::agendar(const EventoAgendado& evento)
{
    fila.inserir(evento);
}

void RenderizadorAgendado::retirar(Cronometro::time_point desde)
{
    fila.retirar(desde);
}

bool RenderizadorAgendado::vazio() const
{
    return fila.vazia();
}

std::uint64_t RenderizadorAgendado::perdidas() const
{
    return fila.perdidas();
}

bool RenderizadorAgendado::silencioso() const
{
    return fila.vazia() && fluid_synth_get_active_voice_count(sintetizador) == 0;
}

std::int64_t RenderizadorAgendado::quadrosRenderizados() const
{
    return renderizados;
}

double RenderizadorAgendado::taxa() const
{
    return quadrosPorSegundo;
}

int RenderizadorAgendado::renderizar(int quadros, int nfx, float* fx[], int nout, float* out[],
                                     Cronometro::time_point inicio)
{
    fila.receber();
    int feitos = 0;
    while (const EventoAgendado* proximo = fila.frente()) {
        const double segundos = std::chrono::duration<double>(proximo->quando - inicio).count();
        // FluidSynth's blocks count from the stream's first frame.
        const auto quadro =
            static_cast<std::int64_t>(std::llround((static_cast<double>(renderizados) + segundos * quadrosPorSegundo)
                                                   / static_cast<double>(bloco)))
            * bloco;
        if (quadro >= renderizados + quadros)
            break;
        // A late message starts at once; the blocks before an early one are rendered first.
        const int ate = static_cast<int>(std::clamp<std::int64_t>(quadro - renderizados, feitos, quadros));
        if (processar(feitos, ate - feitos, nfx, fx, nout, out) != FLUID_OK)
            return FLUID_FAILED;
        feitos = ate;
        aplicar(sintetizador, proximo->evento);
        fila.removerFrente();
    }
    const int resultado = processar(feitos, quadros - feitos, nfx, fx, nout, out);
    renderizados += quadros;
    return resultado;
}

int RenderizadorAgendado::processar(int inicio, int quadros, int nfx, float* fx[], int nout, float* out[])
{
    if (fluid_synth_get_active_voice_count(sintetizador) > 0)
        return sintetizar(inicio, quadros, nfx, fx, nout, out);
    // No voice sounds: FluidSynth would only add silence to the zeroed
    // buffers, block after block, which is most of a metronome's time. Whole
    // blocks of it are skipped; its current block is finished first, so its
    // blocks still begin where the stream's do.
    const auto aoBloco = static_cast<int>((bloco - (renderizados + inicio) % bloco) % bloco);
    const int primeiros = std::min(quadros, aoBloco);
    const auto pulados = static_cast<int>((quadros - primeiros) / bloco * bloco);
    if (sintetizar(inicio, primeiros, nfx, fx, nout, out) != FLUID_OK)
        return FLUID_FAILED;
    return sintetizar(inicio + primeiros + pulados, quadros - primeiros - pulados, nfx, fx, nout, out);
}

int RenderizadorAgendado::sintetizar(int inicio, int quadros, int nfx, float* fx[], int nout, float* out[])
{
    if (quadros == 0)
        return FLUID_OK;
    nout = std::min(nout, maximoCanais);
    std::array<float*, maximoCanais> saidas;
    for (int i = 0; i < nout; ++i)
        saidas[i] = out[i] + inicio;
    // Drivers without effect buffers get the effects mixed into the dry ones.
    std::array<float*, maximoCanais> efeitos;
    if (nfx == 0) {
        nfx = std::min(2 * nout, maximoCanais);
        for (int i = 0; i < nfx; ++i)
            efeitos[i] = saidas[i % nout];
    } else {
        nfx = std::min(nfx, maximoCanais);
        for (int i = 0; i < nfx; ++i)
            efeitos[i] = fx[i] + inicio;
    }
    return fluid_synth_process(sintetizador, quadros, nfx, efeitos.data(), nout, saidas.data());
}

void RenderizadorAgendado::aplicar(fluid_synth_t* s, const EventoMidi& evento)
{
    const int canal = evento.status & 0x0F;
    // Data bytes above 127 are refused by FluidSynth, as by any MIDI receiver.
    switch (evento.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, canal, evento.dado1); break;
    case 0x90: fluid_synth_noteon(s, canal, evento.dado1, evento.dado2); break;
    case 0xA0: fluid_synth_key_pressure(s, canal, evento.dado1, evento.dado2); break;
    case 0xB0: fluid_synth_cc(s, canal, evento.dado1, evento.dado2); break;
    case 0xC0: fluid_synth_program_change(s, canal, evento.dado1); break;
    case 0xD0: fluid_synth_channel_pressure(s, canal, evento.dado1); break;
    case 0xE0: fluid_synth_pitch_bend(s, canal, evento.dado1 | (evento.dado2 << 7)); break;
    default: break;  // system messages have no meaning for the synthesizer
    }
}
