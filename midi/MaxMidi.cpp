// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MaxMidi.h"

#include "midi/MensagensBibliotecas.h"
#include "midi/PortaSaidaJack.h"
#include "midi/RelogioSync.h"
#include "midi/SintetizadorEmbutido.h"

// Turns device numbers into names and open outputs, and makes the sync clock. Counting devices
// refreshes the ALSA and JACK lists, and naming and opening read those stored lists, so a number
// keeps its meaning until the next count.
EMaxMidiException::EMaxMidiException(const std::string& texto) : std::runtime_error(texto) {}

TMaxMidi::TMaxMidi(ConfiguracaoSintetizador sintetizador) : sintetizador(std::move(sintetizador))
{
    // Done before this object lists or opens anything, so what the libraries print then already
    // goes to the register.
    encaminharMensagensBibliotecas();
}

int TMaxMidi::GetNumOutDevices() const
{
    portasAlsa = PortaSaidaAlsa::listar();
    portasJack = PortaSaidaJack::listar();
    return 1 + static_cast<int>(portasAlsa.size() + portasJack.size());
}

bool TMaxMidi::GetOutDeviceName(int dispositivo, QString& nome) const
{
    if (dispositivo == 0) {
        nome = QStringLiteral("Built-in synthesizer (FluidSynth)");
        return true;
    }
    // Until the first count both lists are empty, so only device 0 has a name.
    if (dispositivo < 0 || static_cast<std::size_t>(dispositivo) > portasAlsa.size() + portasJack.size())
        return false;
    const auto porta = static_cast<std::size_t>(dispositivo - 1);
    // ALSA ports come first: with two of them and one JACK port, device 3 gives porta 2, which is
    // portasJack[0].
    const std::string& listado =
        porta < portasAlsa.size() ? portasAlsa[porta].nome : portasJack[porta - portasAlsa.size()];
    if (listado.empty())
        return false;
    nome = QString::fromStdString(listado);
    return true;
}

std::unique_ptr<DispositivoSaida> TMaxMidi::OpenMidiOut(int dispositivo, FalhaAbertura& falha) const
{
    if (dispositivo == -1 || dispositivo == 0)
        return SintetizadorEmbutido::abrir(sintetizador, falha.motivo);
    if (dispositivo < 0 || static_cast<std::size_t>(dispositivo) > portasAlsa.size() + portasJack.size()) {
        // Tells a number outside the last count apart from a listed port that fails to open.
        falha.ausente = true;
        falha.motivo = "no device " + std::to_string(dispositivo) + " in the last count";
        return nullptr;
    }
    const auto porta = static_cast<std::size_t>(dispositivo - 1);
    if (porta < portasAlsa.size())
        return PortaSaidaAlsa::abrir(portasAlsa[porta], falha);
    return PortaSaidaJack::abrir(portasJack[porta - portasAlsa.size()], falha);
}

std::unique_ptr<RelogioSync> TMaxMidi::OpenSync(std::function<void(const LotePulsos&)> entregar) const
{
    return std::make_unique<RelogioSync>(std::move(entregar));
}
