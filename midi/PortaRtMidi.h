#pragma once

#include "midi/DispositivoSaida.h"

#include <memory>
#include <string>
#include <vector>

class RtMidiOut;

// The MIDI output ports of the ALSA sequencer, as RtMidi sees them. RtMidi
// sends each message the moment it is given, so these ports play it at once.
class PortaRtMidi : public DispositivoSaida {
public:
    // The names in order; an empty name is one that could not be read.
    static std::vector<std::string> listar();
    // Null when there is no such port or it does not open.
    static std::unique_ptr<PortaRtMidi> abrir(std::size_t indice);
    ~PortaRtMidi() override;

    void enviar(const EventoMidi& evento, Cronometro::time_point quando) override;
    void reiniciar(Cronometro::time_point quando) override;

private:
    explicit PortaRtMidi(std::unique_ptr<RtMidiOut> saida);

    std::unique_ptr<RtMidiOut> saida;
};
