// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/PortaSaidaJack.h"

#include <jack/midiport.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace {

// Sends MIDI messages through a JACK client, writing each at its own frame in the cycle during
// which it is due. Sending and withdrawing go through a queue; the process callback empties it and
// alone writes to the port's buffer. On every cycle the callback also pairs the steady clock with
// a frame count that does not wrap, and from this mapping it works out a message's position. The
// port must exist before the client is activated, and the client must be active before it is
// connected.
const char* const nomeCliente = "Metronomo";

// What was sent goes out within the output latency; a server that stopped
// running cycles is not waited for longer than this.
constexpr auto esperaMaxima = std::chrono::milliseconds(500);

// A client that never starts a server: without one there are simply no ports.
jack_client_t* abrirCliente(jack_status_t* status = nullptr)
{
    // Without JackUseExactName the server may change a name already in use, which is why abrir
    // asks for the full port name with jack_port_name.
    return jack_client_open(nomeCliente, JackNoStartServer, status);
}

std::vector<std::string> portasDe(jack_client_t* cliente)
{
    std::vector<std::string> nomes;
    // An input port is one that receives, hence a destination here. The result is null when
    // nothing matches, and otherwise an array that jack_free must release.
    const char** portas = jack_get_ports(cliente, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    for (const char** porta = portas; porta && *porta; ++porta)
        nomes.emplace_back(*porta);
    jack_free(portas);
    return nomes;
}

}  // namespace

std::vector<std::string> PortaSaidaJack::listar()
{
    jack_client_t* cliente = abrirCliente();
    if (!cliente)
        return {};
    std::vector<std::string> nomes = portasDe(cliente);
    jack_client_close(cliente);
    return nomes;
}

// A status of JackFailure | JackServerFailed (0x11) loses the general bit, leaving 0x10, and reads
// "no JACK server running (JackServerFailed)".
std::string PortaSaidaJack::descreverStatus(jack_status_t status)
{
    static const std::pair<int, const char*> bits[] = {
        {JackFailure, "JackFailure"},         {JackInvalidOption, "JackInvalidOption"},
        {JackNameNotUnique, "JackNameNotUnique"}, {JackServerStarted, "JackServerStarted"},
        {JackServerFailed, "JackServerFailed"}, {JackServerError, "JackServerError"},
        {JackNoSuchClient, "JackNoSuchClient"}, {JackLoadFailure, "JackLoadFailure"},
        {JackInitFailure, "JackInitFailure"}, {JackShmFailure, "JackShmFailure"},
        {JackVersionError, "JackVersionError"}, {JackBackendError, "JackBackendError"},
        {JackClientZombie, "JackClientZombie"},
    };
    // JackFailure is set with every other failure: alone it is all there is to say.
    const int detalhes = status == JackFailure ? status : status & ~JackFailure;
    std::string nomes;
    for (const auto& [bit, nome] : bits) {
        if (detalhes & bit)
            nomes += (nomes.empty() ? "" : " | ") + std::string(nome);
    }
    if (status & JackServerFailed)
        nomes = "no JACK server running (" + nomes + ")";
    return nomes.empty() ? "status 0" : nomes;
}

std::unique_ptr<PortaSaidaJack> PortaSaidaJack::abrir(const std::string& destino, FalhaAbertura& falha)
{
    jack_status_t status{};
    jack_client_t* cliente = abrirCliente(&status);
    if (!cliente) {
        falha.motivo = "jack_client_open: " + descreverStatus(status);
        return nullptr;
    }
    if (!jack_port_by_name(cliente, destino.c_str())) {
        // No PortaSaidaJack owns the client yet, so it is closed by hand; after the construction
        // below, the destructor does it.
        jack_client_close(cliente);
        falha.ausente = true;
        falha.motivo = "jack_port_by_name: no port " + destino;
        return nullptr;
    }
    std::unique_ptr<PortaSaidaJack> porta(new PortaSaidaJack(cliente, jack_get_sample_rate(cliente)));
    const auto falhou = [&falha](std::string chamada) {
        falha.motivo = std::move(chamada);
        return nullptr;
    };
    porta->saida = jack_port_register(cliente, "saida", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!porta->saida)
        return falhou("jack_port_register: failed");
    // JACK accepts a callback only while the client is inactive. It keeps this raw pointer, so the
    // object must stay at its address until the client is closed.
    if (const int erro = jack_set_process_callback(cliente, &PortaSaidaJack::processar, porta.get()))
        return falhou("jack_set_process_callback: error " + std::to_string(erro));
    if (const int erro = jack_activate(cliente))
        return falhou("jack_activate: error " + std::to_string(erro));
    if (const int erro = jack_connect(cliente, jack_port_name(porta->saida), destino.c_str()))
        return falhou("jack_connect to " + destino + ": error " + std::to_string(erro));
    return porta;
}

PortaSaidaJack::PortaSaidaJack(jack_client_t* cliente, double taxa) : cliente(cliente), mapa(taxa) {}

PortaSaidaJack::~PortaSaidaJack()
{
    const Cronometro::time_point limite = Cronometro::now() + esperaMaxima;
    while (!fila.vazia() && Cronometro::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The cycle that took the last message is let through before the port goes.
    std::this_thread::sleep_for(std::chrono::duration<double>(jack_get_buffer_size(cliente) / mapa.taxa()));
    // Closing ends the callbacks, so it must come before the members that processar uses are
    // destroyed.
    jack_client_close(cliente);
}

void PortaSaidaJack::enviar(const EventoAgendado& evento)
{
    if (tamanhoMensagem(evento.evento.status) > 0)
        fila.inserir(evento);
}

void PortaSaidaJack::retirar(Cronometro::time_point desde)
{
    // Reaches only what is still queued; a message already written to a cycle's buffer goes out.
    fila.retirar(desde);
}

void PortaSaidaJack::reiniciar(Cronometro::time_point quando)
{
    desligarNotas(*this, quando);
}

int PortaSaidaJack::processar(jack_nframes_t quadros, void* dados)
{
    auto* porta = static_cast<PortaSaidaJack*>(dados);
    const jack_nframes_t inicio = jack_last_frame_time(porta->cliente);
    // The unsigned difference survives the wrap: from 4294967000 to 728 it is 1024. The first
    // cycle ignores it and starts the continuous count at inicio.
    const jack_nframes_t avanco = inicio - porta->ultimoInicio;  // modulo the counter's wrap
    porta->quadroContinuo = porta->quadroContinuo < 0 ? inicio : porta->quadroContinuo + avanco;
    porta->ultimoInicio = inicio;
    porta->mapa.observar(Cronometro::now(), porta->quadroContinuo);
    void* buffer = jack_port_get_buffer(porta->saida, quadros);
    // The buffer must be cleared in every cycle, even one with nothing to send, or stale events
    // could remain in it.
    jack_midi_clear_buffer(buffer);
    porta->fila.receber();
    jack_nframes_t anterior = 0;
    while (const EventoAgendado* proximo = porta->fila.frente()) {
        // With quadroContinuo at 48000, a message mapped to frame 48100.4 gets offset 100. In a
        // cycle of 256 frames the offsets run from 0 to 255, so one at 256 ends the loop and stays
        // queued for a later cycle.
        const double quadro =
            std::round(porta->mapa.quadroDe(proximo->quando)) - static_cast<double>(porta->quadroContinuo);
        if (quadro >= quadros)
            break;
        // Late messages go at the start; a cycle's events must not go back in time.
        const auto posicao = std::max(anterior, static_cast<jack_nframes_t>(std::max(quadro, 0.0)));
        const jack_midi_data_t bytes[] = {proximo->evento.status, proximo->evento.dado1, proximo->evento.dado2};
        jack_midi_event_write(buffer, posicao, bytes, tamanhoMensagem(proximo->evento.status));
        anterior = posicao;
        porta->fila.removerFrente();
    }
    // A nonzero value would tell JACK to stop running this client.
    return 0;
}
