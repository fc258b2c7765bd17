// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/DispositivoSaida.h"

#include <fluidsynth/types.h>
#include <memory>
#include <string>

class MapaQuadros;
class RenderizadorAgendado;
class SaidaPulseAudio;
struct ConfiguracaoSintetizador;

// The General MIDI synthesizer that is always there: FluidSynth playing the
// soundfont through the first audio driver that starts, our own PulseAudio
// output or one of FluidSynth's. Drivers that let us render start each message
// at its moment; the others (the file driver) play it when it is sent.
class SintetizadorEmbutido : public DispositivoSaida {
public:
    // Null when the soundfont does not load or no audio driver starts, with
    // motivo naming each driver tried and the call that failed for it.
    static std::unique_ptr<SintetizadorEmbutido> abrir(const ConfiguracaoSintetizador& configuracao,
                                                       std::string& motivo);
    ~SintetizadorEmbutido() override;

    void enviar(const EventoAgendado& evento) override;
    void retirar(Cronometro::time_point desde) override;
    void reiniciar(Cronometro::time_point quando) override;

private:
    struct Liberar {
        void operator()(fluid_settings_t* configuracao) const;
        void operator()(fluid_synth_t* sintetizador) const;
        void operator()(fluid_audio_driver_t* driver) const;
    };

    SintetizadorEmbutido() = default;
    bool iniciarDriver(std::string& motivo);
    bool iniciarPulse(const std::string& servidor, std::string& motivo);
    // The audio driver's thread, once per buffer: real time, so it never
    // waits, allocates or logs.
    static int renderizar(void* sintetizador, int quadros, int nfx, float* fx[], int nout, float* out[]);

    // Declared in the order of creation, so each is freed before what it uses.
    std::unique_ptr<fluid_settings_t, Liberar> configuracao;
    std::unique_ptr<fluid_synth_t, Liberar> sintetizador;
    std::unique_ptr<RenderizadorAgendado> renderizador;  // null when the driver renders by itself
    std::unique_ptr<SaidaPulseAudio> saidaPulse;          // null with a FluidSynth driver
    // Where the driver's buffers fall on the steady clock, from the moments of their turns.
    std::unique_ptr<MapaQuadros> mapa;
    std::unique_ptr<fluid_audio_driver_t, Liberar> driver;
};
