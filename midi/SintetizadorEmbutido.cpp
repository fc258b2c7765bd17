#include "midi/SintetizadorEmbutido.h"

#include "midi/MaxMidi.h"

#include <fluidsynth.h>
#include <jack/jack.h>

#include <set>

namespace {

// The audio drivers this build of FluidSynth has.
std::set<std::string> driversDisponiveis(fluid_settings_t* configuracao)
{
    std::set<std::string> nomes;
    fluid_settings_foreach_option(configuracao, "audio.driver", &nomes,
                                  [](void* dados, const char*, const char* opcao) {
                                      static_cast<std::set<std::string>*>(dados)->insert(opcao);
                                  });
    return nomes;
}

// FluidSynth's JACK driver would have libjack start a server of its own when
// none runs, which takes seconds and seizes the sound card; so it is tried only
// when a server is already there.
bool servidorJackAtivo()
{
    jack_client_t* sonda = jack_client_open("Metronomo", JackNoStartServer, nullptr);
    if (!sonda)
        return false;
    jack_client_close(sonda);
    return true;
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
    const ConfiguracaoSintetizador& parametros)
{
    std::unique_ptr<SintetizadorEmbutido> novo(new SintetizadorEmbutido);
    novo->configuracao.reset(new_fluid_settings());
    if (!novo->configuracao)
        return nullptr;
    fluid_settings_t* configuracao = novo->configuracao.get();
    // A dry click is crisper, and the effects would only cost time on every tick.
    fluid_settings_setint(configuracao, "synth.reverb.active", 0);
    fluid_settings_setint(configuracao, "synth.chorus.active", 0);
    if (!parametros.arquivoAudio.empty())
        fluid_settings_setstr(configuracao, "audio.file.name", parametros.arquivoAudio.c_str());

    novo->sintetizador.reset(new_fluid_synth(configuracao));
    if (!novo->sintetizador
        || fluid_synth_sfload(novo->sintetizador.get(), parametros.soundFont.c_str(), 1) == FLUID_FAILED)
        return nullptr;

    const std::set<std::string> disponiveis = driversDisponiveis(configuracao);
    for (const std::string& nome : parametros.driversAudio) {
        if (!disponiveis.contains(nome) || (nome == "jack" && !servidorJackAtivo()))
            continue;
        fluid_settings_setstr(configuracao, "audio.driver", nome.c_str());
        novo->driver.reset(new_fluid_audio_driver(configuracao, novo->sintetizador.get()));
        if (novo->driver)
            return novo;
    }
    return nullptr;
}

SintetizadorEmbutido::~SintetizadorEmbutido() = default;

void SintetizadorEmbutido::enviar(const EventoMidi& evento)
{
    fluid_synth_t* s = sintetizador.get();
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

void SintetizadorEmbutido::reiniciar()
{
    fluid_synth_all_sounds_off(sintetizador.get(), -1);
}
