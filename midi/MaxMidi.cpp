#include "midi/MaxMidi.h"

#include "midi/PortaRtMidi.h"
#include "midi/RelogioSync.h"
#include "midi/SintetizadorEmbutido.h"

EMaxMidiException::EMaxMidiException(const std::string& texto) : std::runtime_error(texto) {}

TMaxMidi::TMaxMidi(ConfiguracaoSintetizador sintetizador) : sintetizador(std::move(sintetizador)) {}

int TMaxMidi::GetNumOutDevices() const
{
    portas = PortaRtMidi::listar();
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
    return PortaRtMidi::abrir(static_cast<std::size_t>(dispositivo - 1));
}

std::unique_ptr<RelogioSync> TMaxMidi::OpenSync(std::function<void()> pulso) const
{
    return std::make_unique<RelogioSync>(std::move(pulso));
}
