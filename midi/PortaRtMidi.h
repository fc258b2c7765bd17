#pragma once

#include "midi/DispositivoSaida.h"

#include <memory>
#include <string>
#include <vector>

class RtMidiOut;

// The MIDI output ports of the system as RtMidi sees them: the ALSA sequencer's,
// then the JACK server's.
class PortaRtMidi : public DispositivoSaida {
public:
    // The names in order; an empty name is one that could not be read.
    static std::vector<std::string> listar();
    // Null when there is no such port or it does not open.
    static std::unique_ptr<PortaRtMidi> abrir(std::size_t indice);
    ~PortaRtMidi() override;

    void enviar(const EventoMidi& evento) override;
    void reiniciar() override;

private:
    explicit PortaRtMidi(std::unique_ptr<RtMidiOut> saida);

    std::unique_ptr<RtMidiOut> saida;
};
