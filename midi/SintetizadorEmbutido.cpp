// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/SintetizadorEmbutido.h"

#include "midi/MapaQuadros.h"
#include "midi/MaxMidi.h"
#include "midi/MensagensBibliotecas.h"
#include "midi/PortaSaidaJack.h"
#include "midi/RenderizadorAgendado.h"
#include "midi/SaidaPulseAudio.h"

#include <fluidsynth.h>
#include <jack/jack.h>
#include <omp.h>

#include <string_view>
#include <utility>

namespace {

// The "pulseaudio" driver is our own output, not FluidSynth's.
constexpr std::string_view driverPulse = "pulseaudio";
// PipeWire's rate, and most sound cards': the server need not resample.
constexpr int taxaPulse = 48000;

// FluidSynth reads a SoundFont's samples in an OpenMP team as large as the
// machine, whose threads then spin on every core for longer than the General
// MIDI SoundFont takes to read on one (1.3 CPU s against 0.2 at each start on
// 15 cores, in the same time); so the team is held to the calling thread.
int carregarSoundFont(fluid_synth_t* sintetizador, const std::string& arquivo)
{
    const int equipe = omp_get_max_threads();
    omp_set_num_threads(1);
    const int resultado = fluid_synth_sfload(sintetizador, arquivo.c_str(), 1);
    omp_set_num_threads(equipe);
    return resultado;
}

// FluidSynth's JACK driver would have libjack start a server of its own when
// none runs, which takes seconds and seizes the sound card; so it is tried only
// when a server is already there. The synthesizer then renders at the server's
// rate, which FluidSynth cannot change once the synthesizer exists. False, with
// motivo empty when this build of FluidSynth lacks the driver, which is then
// not tried at all.
bool podeUsar(const std::string& driver, fluid_settings_t* configuracao, std::string& motivo)
{
    // Only the drivers this build of FluidSynth has; asking for another just fails noisily.
    bool compilado = false;
    std::pair<const std::string*, bool*> busca{&driver, &compilado};
    fluid_settings_foreach_option(configuracao, "audio.driver", &busca,
                                  [](void* dados, const char*, const char* opcao) {
                                      auto* procura = static_cast<std::pair<const std::string*, bool*>*>(dados);
                                      *procura->second = *procura->second || *procura->first == opcao;
                                  });
    if (!compilado)
        return false;
    if (driver != "jack")
        return true;
    jack_status_t status{};
    jack_client_t* sonda = jack_client_open("Metronomo", JackNoStartServer, &status);
    if (!sonda) {
        motivo = "jack_client_open: " + PortaSaidaJack::descreverStatus(status);
        return false;
    }
    fluid_settings_setnum(configuracao, "synth.sample-rate", jack_get_sample_rate(sonda));
    jack_client_close(sonda);
    return true;
}

// A FluidSynth call that failed, with what FluidSynth said about it.
std::string falhaFluid(const std::string& chamada, ErrosFluidSynth& erros)
{
    const std::string ditos = erros.tomar();
    return chamada + ": " + (ditos.empty() ? std::string("failed") : ditos);
}

}  // namespace

void SintetizadorEmbutido::Liberar::operator()(fluid_settings_t* configuracao) const
{
    delete_fluid_settings(configuracao);
}

void SintetizadorEmbutido::Liberar::operator()(fluid_synth_t* sintetizador) const
{
    delete_fluid_synth(sintetizador);
}

void SintetizadorEmbutido::Liberar::operator()(fluid_audio_driver_t* driver) const
{
    delete_fluid_audio_driver(driver);
}

std::unique_ptr<SintetizadorEmbutido> SintetizadorEmbutido::abrir(
    const ConfiguracaoSintetizador& parametros, std::string& motivo)
{
    ErrosFluidSynth erros;
    motivo.clear();
    const auto anotar = [&motivo](const std::string& driver, const std::string& falha) {
        motivo += (motivo.empty() ? "" : "; ") + driver + ": " + falha;
    };
    for (const std::string& nome : parametros.driversAudio) {
        // What the previous driver's failure said belongs to it.
        erros.tomar();
        std::unique_ptr<SintetizadorEmbutido> novo(new SintetizadorEmbutido);
        novo->configuracao.reset(new_fluid_settings());
        fluid_settings_t* configuracao = novo->configuracao.get();
        if (!configuracao) {
            motivo = falhaFluid("new_fluid_settings", erros);
            return nullptr;
        }
        const bool pulse = nome == driverPulse;
        std::string falha;
        if (pulse) {
            fluid_settings_setnum(configuracao, "synth.sample-rate", taxaPulse);
        } else if (!podeUsar(nome, configuracao, falha)) {
            if (!falha.empty())
                anotar(nome, falha);
            continue;
        } else if (fluid_settings_setstr(configuracao, "audio.driver", nome.c_str()) != FLUID_OK) {
            anotar(nome, falhaFluid("fluid_settings_setstr audio.driver", erros));
            continue;
        }
        // A dry click is crisper, and the effects would only cost time on every tick.
        fluid_settings_setint(configuracao, "synth.reverb.active", 0);
        fluid_settings_setint(configuracao, "synth.chorus.active", 0);
        if (!parametros.arquivoAudio.empty())
            fluid_settings_setstr(configuracao, "audio.file.name", parametros.arquivoAudio.c_str());
        novo->sintetizador.reset(new_fluid_synth(configuracao));
        if (!novo->sintetizador) {
            motivo = falhaFluid("new_fluid_synth", erros);
            return nullptr;
        }
        if (carregarSoundFont(novo->sintetizador.get(), parametros.soundFont) == FLUID_FAILED) {
            motivo = falhaFluid("fluid_synth_sfload " + parametros.soundFont, erros);
            return nullptr;
        }
        if (pulse ? novo->iniciarPulse(parametros.servidorPulse, falha) : novo->iniciarDriver(falha))
            return novo;
        anotar(nome, falha);
    }
    if (motivo.empty())
        motivo = "no audio driver to try";
    return nullptr;
}

bool SintetizadorEmbutido::iniciarDriver(std::string& motivo)
{
    ErrosFluidSynth erros;
    double taxa = 44100;
    fluid_settings_getnum(configuracao.get(), "synth.sample-rate", &taxa);
    renderizador = std::make_unique<RenderizadorAgendado>(sintetizador.get(), taxa);
    mapa = std::make_unique<MapaQuadros>(taxa);
    driver.reset(new_fluid_audio_driver2(configuracao.get(), &SintetizadorEmbutido::renderizar, this));
    if (driver)
        return true;
    // This driver renders by itself (or does not start at all); what the
    // first try said does not matter then.
    erros.tomar();
    renderizador.reset();
    driver.reset(new_fluid_audio_driver(configuracao.get(), sintetizador.get()));
    if (!driver)
        motivo = falhaFluid("new_fluid_audio_driver", erros);
    return driver != nullptr;
}

bool SintetizadorEmbutido::iniciarPulse(const std::string& servidor, std::string& motivo)
{
    renderizador = std::make_unique<RenderizadorAgendado>(sintetizador.get(), taxaPulse);
    RenderizadorAgendado* destino = renderizador.get();
    saidaPulse = SaidaPulseAudio::abrir(
        servidor, taxaPulse,
        [destino](int quadros, float* canais[], Cronometro::time_point inicio) {
            destino->renderizar(quadros, 0, nullptr, 2, canais, inicio);
        },
        [destino] { return !destino->silencioso(); }, motivo);
    return saidaPulse != nullptr;
}

int SintetizadorEmbutido::renderizar(void* dados, int quadros, int nfx, float* fx[], int nout, float* out[])
{
    auto* sintetizador = static_cast<SintetizadorEmbutido*>(dados);
    RenderizadorAgendado& renderizador = *sintetizador->renderizador;
    const std::int64_t primeiro = renderizador.quadrosRenderizados();
    sintetizador->mapa->observar(Cronometro::now(), primeiro);
    return renderizador.renderizar(quadros, nfx, fx, nout, out, sintetizador->mapa->momentoDe(primeiro));
}

SintetizadorEmbutido::~SintetizadorEmbutido() = default;

void SintetizadorEmbutido::enviar(const EventoAgendado& evento)
{
    if (!renderizador) {
        RenderizadorAgendado::aplicar(sintetizador.get(), evento.evento);
        return;
    }
    renderizador->agendar(evento);
    if (saidaPulse)
        saidaPulse->despertar();
}

void SintetizadorEmbutido::retirar(Cronometro::time_point desde)
{
    // A driver that renders by itself has played everything already.
    if (renderizador)
        renderizador->retirar(desde);
}

void SintetizadorEmbutido::reiniciar(Cronometro::time_point)
{
    // The synthesizer is about to go: silence it now, whatever is still to come.
    fluid_synth_all_sounds_off(sintetizador.get(), -1);
}
