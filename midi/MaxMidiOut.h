#pragma once

#include "midi/DispositivoSaida.h"

#include <memory>

class TMaxMidi;

// The toolkit's output port component.
class TMaxMidiOut {
public:
    TMaxMidiOut();
    ~TMaxMidiOut();
    TMaxMidiOut(const TMaxMidiOut&) = delete;
    TMaxMidiOut& operator=(const TMaxMidiOut&) = delete;

    // The loader whose entry points the port uses; not owned.
    void SetMaxMidi(TMaxMidi* maxMidi);

    int GetNumDevices() const;
    // True when the device opened. Only a closed port can be opened.
    bool Open(int dispositivo);
    bool IsOpen() const;
    // Silences the device and closes it; does nothing on a closed port.
    void Close();
    // Sounds when HorarioEnvio says, and never before what was sent earlier;
    // on a closed port nothing is sent.
    void Send(const EventoMidi& evento);

private:
    const TMaxMidi& loader() const;
    DispositivoSaida::Cronometro::time_point proximoHorario();

    TMaxMidi* maxMidi = nullptr;
    std::unique_ptr<DispositivoSaida> dispositivo;
    DispositivoSaida::Cronometro::time_point ultimoHorario;
};
