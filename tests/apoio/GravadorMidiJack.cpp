// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/GravadorMidiJack.h"

#include "apoio/Esperar.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <jack/statistics.h>

namespace {

// Goes ahead of each message's bytes in the buffer; tamanho tells the reader how many bytes
// follow.
struct Cabecalho {
    jack_nframes_t quadro;
    std::uint32_t tamanho;
    std::int64_t momento;  // steady clock, ns
};

}  // namespace

// Without a client the rate falls back to 48000, so mapa still gets a usable one. taxa is declared
// before mapa and is therefore set when mapa takes it.
GravadorMidiJack::GravadorMidiJack(const char* nomeCliente)
    : ClienteGravadorJack(nomeCliente, "entrada", JACK_DEFAULT_MIDI_TYPE, 1 << 20),
      taxa(cliente ? jack_get_sample_rate(cliente) : 48000), mapa(taxa)
{
    if (cliente)
        jack_set_xrun_callback(cliente, &GravadorMidiJack::contarAtraso, this);
    ativar();
}

GravadorMidiJack::~GravadorMidiJack()
{
    desativar();
}

void GravadorMidiJack::gravar(jack_nframes_t quadros)
{
    void* buffer = jack_port_get_buffer(entrada, quadros);
    const jack_nframes_t inicio = jack_last_frame_time(cliente);
    // Done in every cycle, even one without messages, and before momentoDe is asked to place this
    // cycle's messages.
    mapa.observar(std::chrono::steady_clock::now(), inicio);
    const std::uint32_t total = jack_midi_get_event_count(buffer);
    for (std::uint32_t i = 0; i < total; ++i) {
        jack_midi_event_t evento;
        if (jack_midi_event_get(&evento, buffer, i) != 0)
            continue;
        // The event's time is an offset within the cycle: a cycle starting at frame 48000 and an
        // offset of 120 give 48120, which mensagens turns into 1.0025 s at 48 kHz.
        const jack_nframes_t quadro = inicio + evento.time;
        const Cabecalho cabecalho{quadro, static_cast<std::uint32_t>(evento.size),
                                  std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      mapa.momentoDe(quadro).time_since_epoch())
                                      .count()};
        // Header and bytes go in together or not at all. The first message that does not fit is
        // dropped along with the rest of its cycle.
        if (jack_ringbuffer_write_space(fila) < sizeof cabecalho + evento.size)
            break;
        jack_ringbuffer_write(fila, reinterpret_cast<const char*>(&cabecalho), sizeof cabecalho);
        jack_ringbuffer_write(fila, reinterpret_cast<const char*>(evento.buffer), evento.size);
    }
}

int GravadorMidiJack::contarAtraso(void* gravador)
{
    auto* esse = static_cast<GravadorMidiJack*>(gravador);
    // JACK gives the delay in microseconds, so 2500 adds 0.0025 s.
    esse->atraso += jack_get_xrun_delayed_usecs(esse->cliente) * 1e-6;
    return 0;
}

double GravadorMidiJack::atrasoDoServidor() const
{
    return atraso;
}

// Moves what waits in the buffer into recebidas before returning it, so the reference shows later
// messages only after another call, and limpar empties it. Without a client fila is null and the
// list stays empty.
const std::vector<MensagemGravada>& GravadorMidiJack::mensagens()
{
    Cabecalho cabecalho;
    // A message is taken only once the JACK thread has written all of it.
    while (fila && jack_ringbuffer_peek(fila, reinterpret_cast<char*>(&cabecalho), sizeof cabecalho)
                       == sizeof cabecalho
           && jack_ringbuffer_read_space(fila) >= sizeof cabecalho + cabecalho.tamanho) {
        jack_ringbuffer_read_advance(fila, sizeof cabecalho);
        MensagemGravada mensagem{std::vector<std::uint8_t>(cabecalho.tamanho), cabecalho.quadro / taxa,
                                 std::chrono::steady_clock::time_point(std::chrono::nanoseconds(cabecalho.momento))};
        jack_ringbuffer_read(fila, reinterpret_cast<char*>(mensagem.bytes.data()), cabecalho.tamanho);
        recebidas.push_back(std::move(mensagem));
    }
    return recebidas;
}

void GravadorMidiJack::limpar()
{
    // Called for its draining: messages still in the buffer would otherwise appear after the
    // clearing.
    mensagens();
    recebidas.clear();
}

bool GravadorMidiJack::esperarMensagens(std::size_t n, int limiteMs)
{
    // Each check calls mensagens, which drains the buffer, so the count can grow while the event
    // loop runs.
    return esperarAte([&] { return mensagens().size() >= n; }, limiteMs);
}
