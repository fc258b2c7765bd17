// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/GravadorAudioJack.h"

#include <cerrno>

namespace {

// Room for about ten seconds at 48 kHz, whatever the period.
constexpr std::size_t tamanhoFila = 1 << 22;

// What precedes the samples of each cycle in the hand-over buffer.
struct CabecalhoCiclo {
    CicloGravado ciclo;
    jack_nframes_t quadros;
};

}  // namespace

GravadorAudioJack::GravadorAudioJack(const char* nomeCliente)
    : ClienteGravadorJack(nomeCliente, "audio", JACK_DEFAULT_AUDIO_TYPE, tamanhoFila)
{
    // Set before ativar, because JACK accepts this callback only while the client is inactive.
    if (cliente)
        jack_set_xrun_callback(cliente, &GravadorAudioJack::xrun, this);
    ativar();
}

GravadorAudioJack::~GravadorAudioJack()
{
    desativar();
}

bool GravadorAudioJack::conectarDe(const char* padrao)
{
    // Null when no port matches; otherwise an array that the caller must release with jack_free.
    const char** portas = jack_get_ports(cliente, padrao, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    if (!portas)
        return false;
    const int erro = jack_connect(cliente, portas[0], jack_port_name(entrada));
    jack_free(portas);
    // EEXIST means that the two ports were connected already, which serves as well.
    return erro == 0 || erro == EEXIST;
}

double GravadorAudioJack::taxa() const
{
    return jack_get_sample_rate(cliente);
}

void GravadorAudioJack::gravar(jack_nframes_t quadros)
{
    const CabecalhoCiclo cabecalho{{jack_last_frame_time(cliente), jack_get_time()}, quadros};
    const std::size_t bytes = quadros * sizeof(float);
    // A cycle that does not fit is dropped whole, so the reader never meets a header without its
    // samples.
    if (jack_ringbuffer_write_space(fila) < sizeof cabecalho + bytes)
        return;
    jack_ringbuffer_write(fila, reinterpret_cast<const char*>(&cabecalho), sizeof cabecalho);
    jack_ringbuffer_write(fila, static_cast<const char*>(jack_port_get_buffer(entrada, quadros)), bytes);
}

int GravadorAudioJack::xrun(void* gravador)
{
    // Runs outside the reader's thread, hence the atomic counter.
    ++static_cast<GravadorAudioJack*>(gravador)->contagemXruns;
    return 0;
}

void GravadorAudioJack::recolher()
{
    CabecalhoCiclo cabecalho;
    // A cycle is taken only once the JACK thread has written all of it.
    while (jack_ringbuffer_peek(fila, reinterpret_cast<char*>(&cabecalho), sizeof cabecalho) == sizeof cabecalho
           && jack_ringbuffer_read_space(fila) >= sizeof cabecalho + cabecalho.quadros * sizeof(float)) {
        jack_ringbuffer_read_advance(fila, sizeof cabecalho);
        // The first cycle, or the first after limpar, sets the origin from which sample positions
        // are counted.
        if (registro.empty())
            inicio = cabecalho.ciclo.quadro;
        registro.push_back(cabecalho.ciclo);
        // Places the cycle by its frame number, so a dropped one leaves zeros: with inicio 1000
        // and cycles of 256 frames, a cycle at 1512 that follows the one at 1000 grows the vector
        // to 768, and samples 256 to 511 stay silent. The unsigned difference also holds when the
        // frame counter wraps.
        gravadas.resize(static_cast<std::size_t>(cabecalho.ciclo.quadro - inicio) + cabecalho.quadros, 0.0f);
        jack_ringbuffer_read(fila, reinterpret_cast<char*>(gravadas.data() + (gravadas.size() - cabecalho.quadros)),
                             cabecalho.quadros * sizeof(float));
    }
}

void GravadorAudioJack::limpar()
{
    // Drains the buffer first, or cycles recorded before this call would turn up in the next
    // recolher.
    recolher();
    gravadas.clear();
    registro.clear();
    // The callback may be counting at this moment, so the total is kept as a baseline instead of
    // being reset: 3 here and 5 later make xruns return 2.
    xrunsAoLimpar = contagemXruns;
}

const std::vector<float>& GravadorAudioJack::amostras() const
{
    return gravadas;
}

jack_nframes_t GravadorAudioJack::primeiroQuadro() const
{
    return inicio;
}

const std::vector<CicloGravado>& GravadorAudioJack::ciclos() const
{
    return registro;
}

int GravadorAudioJack::xruns() const
{
    return contagemXruns - xrunsAoLimpar;
}
