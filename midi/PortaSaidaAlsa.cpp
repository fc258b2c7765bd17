// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/PortaSaidaAlsa.h"

#include <alsa/asoundlib.h>

#include <algorithm>

namespace {

// Sends MIDI messages through a client of the ALSA sequencer, scheduling each on a real-time queue
// so that the sequencer, not a thread of the program, keeps the time. A listed destination is
// checked again when it is opened, then the encoder, source port, subscription and queue are set
// up in that order. Opening ends by fixing where the queue's start lies on the steady clock;
// sending and withdrawing both convert their moments from that one reading. A tag set on sending
// is what a withdrawal later selects by.
const char* const nomeCliente = "Metronomo";
constexpr unsigned char etiquetaPulso = 1;

using Destino = PortaSaidaAlsa::Destino;

// A client of the sequencer; none where there is no sequencer device, which
// simply means no ports.
snd_seq_t* abrirCliente(int& erro)
{
    snd_seq_t* sequenciador = nullptr;
    // Mode 0 is blocking: a drain waits for room in the sequencer instead of failing when its pool
    // is full.
    erro = snd_seq_open(&sequenciador, "default", SND_SEQ_OPEN_OUTPUT, 0);
    if (erro < 0)
        return nullptr;
    snd_seq_set_client_name(sequenciador, nomeCliente);
    return sequenciador;
}

// Named as "client:port client-number:port-number".
std::string nomeDestino(snd_seq_client_info_t* cliente, snd_seq_port_info_t* porta)
{
    // The address is part of the name, so two ports with equal names stay distinct, and existe can
    // compare the whole string at once.
    const snd_seq_addr_t endereco = *snd_seq_port_info_get_addr(porta);
    return std::string(snd_seq_client_info_get_name(cliente)) + ':' + snd_seq_port_info_get_name(porta) + ' '
        + std::to_string(endereco.client) + ':' + std::to_string(endereco.port);
}

// Every port of the other clients that takes MIDI from subscribers.
std::vector<Destino> destinosDe(snd_seq_t* sequenciador)
{
    std::vector<Destino> destinos;
    snd_seq_client_info_t* cliente;
    snd_seq_port_info_t* porta;
    snd_seq_client_info_alloca(&cliente);
    snd_seq_port_info_alloca(&porta);
    // Both bits are required: a port with only the plain write capability cannot be subscribed to,
    // and the subscription is how abrir reaches it.
    constexpr unsigned int escrita = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    constexpr unsigned int tiposMidi =
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SYNTH | SND_SEQ_PORT_TYPE_APPLICATION;
    // The queries look for the next number above the one set, so -1 makes client 0 the first
    // candidate; the ports below start over the same way for each client.
    snd_seq_client_info_set_client(cliente, -1);
    while (snd_seq_query_next_client(sequenciador, cliente) >= 0) {
        const int numero = snd_seq_client_info_get_client(cliente);
        if (numero == SND_SEQ_CLIENT_SYSTEM || numero == snd_seq_client_id(sequenciador))
            continue;
        snd_seq_port_info_set_client(porta, numero);
        snd_seq_port_info_set_port(porta, -1);
        while (snd_seq_query_next_port(sequenciador, porta) >= 0) {
            if ((snd_seq_port_info_get_capability(porta) & escrita) != escrita
                || (snd_seq_port_info_get_type(porta) & tiposMidi) == 0)
                continue;
            const snd_seq_addr_t endereco = *snd_seq_port_info_get_addr(porta);
            destinos.push_back({nomeDestino(cliente, porta), endereco.client, endereco.port});
        }
    }
    return destinos;
}

// Whether the port at destino's address is still the one listed there: a
// client number freed by one program may be taken by another.
bool existe(snd_seq_t* sequenciador, const Destino& destino)
{
    snd_seq_client_info_t* cliente;
    snd_seq_port_info_t* porta;
    snd_seq_client_info_alloca(&cliente);
    snd_seq_port_info_alloca(&porta);
    return snd_seq_get_any_client_info(sequenciador, destino.cliente, cliente) >= 0
        && snd_seq_get_any_port_info(sequenciador, destino.cliente, destino.porta, porta) >= 0
        && nomeDestino(cliente, porta) == destino.nome;
}

std::string motivo(const char* chamada, int erro)
{
    return std::string(chamada) + ": " + snd_strerror(erro);
}

}  // namespace

std::vector<Destino> PortaSaidaAlsa::listar()
{
    int erro = 0;
    snd_seq_t* sequenciador = abrirCliente(erro);
    if (!sequenciador)
        return {};
    std::vector<Destino> destinos = destinosDe(sequenciador);
    snd_seq_close(sequenciador);
    return destinos;
}

std::unique_ptr<PortaSaidaAlsa> PortaSaidaAlsa::abrir(const Destino& destino, FalhaAbertura& falha)
{
    int erro = 0;
    snd_seq_t* cliente = abrirCliente(erro);
    if (!cliente) {
        falha.motivo = motivo("snd_seq_open", erro);
        return nullptr;
    }
    // From here on the object owns the client, so each early return below closes it through the
    // destructor.
    std::unique_ptr<PortaSaidaAlsa> saida(new PortaSaidaAlsa(cliente));
    const auto falhou = [&falha](const char* chamada, int codigo) {
        falha.motivo = motivo(chamada, codigo);
        return nullptr;
    };
    // Only this failure sets ausente; the others fill in motivo alone, so the caller can tell a
    // port that is gone from one that does not open.
    if (!existe(cliente, destino)) {
        falha.ausente = true;
        falha.motivo = "snd_seq_get_any_port_info: no port " + destino.nome;
        return nullptr;
    }
    if ((erro = snd_midi_event_new(3, &saida->codificador)) < 0)
        return falhou("snd_midi_event_new", erro);
    // Whole messages every time: the receiver must not depend on running status.
    snd_midi_event_no_status(saida->codificador, 1);
    saida->porta = snd_seq_create_simple_port(cliente, "saida", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                              SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (saida->porta < 0)
        return falhou("snd_seq_create_simple_port", saida->porta);
    if ((erro = snd_seq_connect_to(cliente, saida->porta, destino.cliente, destino.porta)) < 0)
        return falhou("snd_seq_connect_to", erro);
    saida->fila = snd_seq_alloc_named_queue(cliente, nomeCliente);
    if (saida->fila < 0)
        return falhou("snd_seq_alloc_named_queue", saida->fila);
    if ((erro = snd_seq_start_queue(cliente, saida->fila, nullptr)) < 0)
        return falhou("snd_seq_start_queue", erro);
    // Starting the queue only puts a start event in the client's output buffer; until the drain
    // sends it, the queue's time stands still.
    if ((erro = snd_seq_drain_output(cliente)) < 0)
        return falhou("snd_seq_drain_output", erro);
    // The queue counts real time from its start; where that start lies on the
    // steady clock is read once, as close together as the two clocks allow.
    snd_seq_queue_status_t* estado;
    snd_seq_queue_status_alloca(&estado);
    if ((erro = snd_seq_get_queue_status(cliente, saida->fila, estado)) < 0)
        return falhou("snd_seq_get_queue_status", erro);
    const Cronometro::time_point agora = Cronometro::now();
    const snd_seq_real_time_t* decorrido = snd_seq_queue_status_get_real_time(estado);
    // With the steady clock at 100 s and 2 ms already counted by the queue, time 0 lies at 99.998
    // s.
    saida->inicioFila = agora - std::chrono::seconds(decorrido->tv_sec) - std::chrono::nanoseconds(decorrido->tv_nsec);
    return saida;
}

PortaSaidaAlsa::PortaSaidaAlsa(snd_seq_t* sequenciador) : sequenciador(sequenciador) {}

// Also runs on an object that abrir gave up on halfway. A negative fila and a null codificador
// mark what was never created; the client exists from construction on, and closing it also removes
// its port and queue.
PortaSaidaAlsa::~PortaSaidaAlsa()
{
    // Messages still in the queue are dropped with the client: wait for them,
    // which takes at most the output latency.
    if (fila >= 0)
        snd_seq_sync_output_queue(sequenciador);
    if (codificador)
        snd_midi_event_free(codificador);
    snd_seq_close(sequenciador);
}

void PortaSaidaAlsa::enviar(const EventoAgendado& agendado)
{
    const EventoMidi& evento = agendado.evento;
    const unsigned char bytes[] = {evento.status, evento.dado1, evento.dado2};
    snd_seq_event_t mensagem;
    snd_seq_ev_clear(&mensagem);
    // The encoder gathers bytes across calls, so leftovers of an incomplete message would
    // otherwise run into this one.
    snd_midi_event_reset_encode(codificador);
    const long tamanho = static_cast<long>(tamanhoMensagem(evento.status));
    // The encoder returns how many bytes it used. A message that has no length, is not used up
    // whole or yields no event is dropped without a report.
    if (tamanho == 0 || snd_midi_event_encode(codificador, bytes, tamanho, &mensagem) != tamanho
        || mensagem.type == SND_SEQ_EVENT_NONE)
        return;
    snd_seq_ev_set_source(&mensagem, porta);
    snd_seq_ev_set_subs(&mensagem);
    // Tick messages are tagged, so a withdrawal takes them and nothing else.
    mensagem.tag = agendado.doPulso ? etiquetaPulso : 0;
    snd_seq_real_time_t momento = momentoFila(agendado.quando);
    // The 0 makes the time absolute, counted from the queue's start and not from now.
    snd_seq_ev_schedule_real(&mensagem, fila, 0, &momento);
    snd_seq_event_output(sequenciador, &mensagem);
    snd_seq_drain_output(sequenciador);
}

void PortaSaidaAlsa::retirar(Cronometro::time_point desde)
{
    snd_seq_remove_events_t* remocao;
    snd_seq_remove_events_alloca(&remocao);
    // The conditions add up: an event goes only if it is on our queue, carries the tick tag and is
    // due after the given moment. Without SND_SEQ_REMOVE_TIME_TICK that moment is read as real
    // time, matching how enviar schedules.
    snd_seq_remove_events_set_condition(
        remocao, SND_SEQ_REMOVE_OUTPUT | SND_SEQ_REMOVE_TIME_AFTER | SND_SEQ_REMOVE_TAG_MATCH);
    snd_seq_remove_events_set_queue(remocao, fila);
    snd_seq_remove_events_set_tag(remocao, etiquetaPulso);
    snd_seq_timestamp_t momento;
    momento.time = momentoFila(desde);
    snd_seq_remove_events_set_time(remocao, &momento);
    snd_seq_remove_events(sequenciador, remocao);
}

snd_seq_real_time_t PortaSaidaAlsa::momentoFila(Cronometro::time_point quando) const
{
    // The result's fields are unsigned, so a negative difference would wrap to a moment far ahead;
    // at zero the message is simply due at once. A moment 2.5 s after inicioFila becomes 2 s and
    // 500000000 ns.
    const auto desdeInicio = std::max(quando - inicioFila, Cronometro::duration::zero());
    const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(desdeInicio);
    const auto nanossegundos = std::chrono::duration_cast<std::chrono::nanoseconds>(desdeInicio - segundos);
    return {static_cast<unsigned int>(segundos.count()), static_cast<unsigned int>(nanossegundos.count())};
}

void PortaSaidaAlsa::reiniciar(Cronometro::time_point quando)
{
    desligarNotas(*this, quando);
}
