#pragma once

#include <cstdint>

// One short MIDI message: a status byte and up to two data bytes.
struct EventoMidi {
    std::uint8_t status;
    std::uint8_t dado1;
    std::uint8_t dado2;
};

// One opened MIDI output device; closing it is destroying it.
class DispositivoSaida {
public:
    virtual ~DispositivoSaida() = default;
    virtual void enviar(const EventoMidi& evento) = 0;
    // Silences every channel, so nothing keeps sounding after the device is closed.
    virtual void reiniciar() = 0;
};
