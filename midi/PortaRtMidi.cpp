#include "midi/PortaRtMidi.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

const char* const nomeCliente = "Metronomo";

// A failure is seen in the port's state; RtMidi would otherwise throw or print.
void ignorarErro(RtMidiError::Type, const std::string&, void*) {}

// One RtMidi client per system: ALSA then JACK, those of them RtMidi was built
// with and that can be reached now. ALSA fails where there is no sequencer
// device, and JACK where no server runs: then they simply have no ports.
std::vector<std::unique_ptr<RtMidiOut>> abrirClientes()
{
    std::vector<RtMidi::Api> compiladas;
    RtMidi::getCompiledApi(compiladas);
    std::vector<std::unique_ptr<RtMidiOut>> clientes;
    for (RtMidi::Api api : {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK}) {
        if (std::find(compiladas.begin(), compiladas.end(), api) == compiladas.end())
            continue;
        try {
            auto cliente = std::make_unique<RtMidiOut>(api, nomeCliente);
            cliente->setErrorCallback(ignorarErro);
            clientes.push_back(std::move(cliente));
        } catch (const RtMidiError&) {
        }
    }
    return clientes;
}

// The number of bytes of a message with this status byte; 0 for a data byte.
std::size_t tamanhoMensagem(std::uint8_t status)
{
    if (status < 0x80)
        return 0;
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 2;
    case 0xF0: return status == 0xF2 ? 3 : (status == 0xF1 || status == 0xF3) ? 2 : 1;
    default: return 3;
    }
}

}  // namespace

std::vector<std::string> PortaRtMidi::listar()
{
    std::vector<std::string> nomes;
    for (const auto& cliente : abrirClientes()) {
        const unsigned int portas = cliente->getPortCount();
        for (unsigned int porta = 0; porta < portas; ++porta)
            nomes.push_back(cliente->getPortName(porta));
    }
    return nomes;
}

std::unique_ptr<PortaRtMidi> PortaRtMidi::abrir(std::size_t indice)
{
    for (auto& cliente : abrirClientes()) {
        const unsigned int portas = cliente->getPortCount();
        if (indice >= portas) {
            indice -= portas;
            continue;
        }
        cliente->openPort(static_cast<unsigned int>(indice), "saida");
        if (!cliente->isPortOpen())
            return nullptr;
        return std::unique_ptr<PortaRtMidi>(new PortaRtMidi(std::move(cliente)));
    }
    return nullptr;
}

PortaRtMidi::PortaRtMidi(std::unique_ptr<RtMidiOut> saida) : saida(std::move(saida)) {}

PortaRtMidi::~PortaRtMidi() = default;

void PortaRtMidi::enviar(const EventoMidi& evento)
{
    const std::array<unsigned char, 3> bytes{evento.status, evento.dado1, evento.dado2};
    const std::size_t tamanho = tamanhoMensagem(evento.status);
    if (tamanho > 0)
        saida->sendMessage(bytes.data(), tamanho);
}

void PortaRtMidi::reiniciar()
{
    // All notes off on every channel.
    for (std::uint8_t canal = 0; canal < 16; ++canal)
        enviar({static_cast<std::uint8_t>(0xB0 | canal), 0x7B, 0x00});
}
