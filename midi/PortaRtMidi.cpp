#include "midi/PortaRtMidi.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

const char* const nomeCliente = "Metronomo";

// A failure is seen in the port's state; RtMidi would otherwise throw or print.
void ignorarErro(RtMidiError::Type, const std::string&, void*) {}

// RtMidi's ALSA client, when RtMidi was built with it and the sequencer can be
// reached: it fails where there is no sequencer device, which simply means no ports.
std::unique_ptr<RtMidiOut> abrirCliente()
{
    std::vector<RtMidi::Api> compiladas;
    RtMidi::getCompiledApi(compiladas);
    if (std::find(compiladas.begin(), compiladas.end(), RtMidi::LINUX_ALSA) == compiladas.end())
        return nullptr;
    try {
        auto cliente = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, nomeCliente);
        cliente->setErrorCallback(ignorarErro);
        return cliente;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

}  // namespace

std::vector<std::string> PortaRtMidi::listar()
{
    std::vector<std::string> nomes;
    if (const std::unique_ptr<RtMidiOut> cliente = abrirCliente()) {
        const unsigned int portas = cliente->getPortCount();
        for (unsigned int porta = 0; porta < portas; ++porta)
            nomes.push_back(cliente->getPortName(porta));
    }
    return nomes;
}

std::unique_ptr<PortaRtMidi> PortaRtMidi::abrir(std::size_t indice)
{
    std::unique_ptr<RtMidiOut> cliente = abrirCliente();
    if (!cliente || indice >= cliente->getPortCount())
        return nullptr;
    cliente->openPort(static_cast<unsigned int>(indice), "saida");
    if (!cliente->isPortOpen())
        return nullptr;
    return std::unique_ptr<PortaRtMidi>(new PortaRtMidi(std::move(cliente)));
}

PortaRtMidi::PortaRtMidi(std::unique_ptr<RtMidiOut> saida) : saida(std::move(saida)) {}

PortaRtMidi::~PortaRtMidi() = default;

void PortaRtMidi::enviar(const EventoMidi& evento, Cronometro::time_point)
{
    const std::array<unsigned char, 3> bytes{evento.status, evento.dado1, evento.dado2};
    const std::size_t tamanho = tamanhoMensagem(evento.status);
    if (tamanho > 0)
        saida->sendMessage(bytes.data(), tamanho);
}

void PortaRtMidi::reiniciar(Cronometro::time_point quando)
{
    // All notes off on every channel.
    for (std::uint8_t canal = 0; canal < 16; ++canal)
        enviar({static_cast<std::uint8_t>(0xB0 | canal), 0x7B, 0x00}, quando);
}
