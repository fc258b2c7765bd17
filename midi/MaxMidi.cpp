#include "midi/MaxMidi.h"

#include "midi/PortaSaidaAlsa.h"
#include "midi/PortaSaidaJack.h"
#include "midi/RelogioSync.h"
#include "midi/SintetizadorEmbutido.h"

namespace {

// The system's MIDI ports: the ALSA sequencer's, then the JACK server's.
std::vector<std::string> listarPortas()
{
    std::vector<std::string> nomes = PortaSaidaAlsa::listar();
    const std::vector<std::string> jack = PortaSaidaJack::listar();
    nomes.insert(nomes.end(), jack.begin(), jack.end());
    return nomes;
}

}  // namespace

EMaxMidiException::EMaxMidiException(const std::string& texto) : std::runtime_error(texto) {}

TMaxMidi::TMaxMidi(ConfiguracaoSintetizador sintetizador) : sintetizador(std::move(sintetizador)) {}

int TMaxMidi::GetNumOutDevices() const
{
    portas = listarPortas();
    return 1 + static_cast<int>(portas.size());
}

bool TMaxMidi::GetOutDeviceName(int dispositivo, QString& nome) const
{
    if (dispositivo == 0) {
        nome = QStringLiteral("Built-in synthesizer (FluidSynth)");
        return true;
    }
    if (dispositivo < 0 || dispositivo > static_cast<int>(portas.size())
        || portas[dispositivo - 1].empty())
        return false;
    nome = QString::fromStdString(portas[dispositivo - 1]);
    return true;
}

std::unique_ptr<DispositivoSaida> TMaxMidi::OpenMidiOut(int dispositivo) const
{
    if (dispositivo == -1 || dispositivo == 0)
        return SintetizadorEmbutido::abrir(sintetizador);
    if (dispositivo < 0)
        return nullptr;
    const auto porta = static_cast<std::size_t>(dispositivo - 1);
    const std::size_t portasAlsa = PortaSaidaAlsa::listar().size();
    if (porta < portasAlsa)
        return PortaSaidaAlsa::abrir(porta);
    return PortaSaidaJack::abrir(porta - portasAlsa);
}

std::unique_ptr<RelogioSync> TMaxMidi::OpenSync(std::function<void(const LotePulsos&)> entregar) const
{
    return std::make_unique<RelogioSync>(std::move(entregar));
}
