// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/DispositivoSaida.h"

#include <deque>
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
    // Why the last Open failed.
    const FalhaAbertura& LastOpenFailure() const;
    bool IsOpen() const;
    // Silences the device and closes it; does nothing on a closed port. Tick
    // messages still to sound are taken from it, and go to the next device
    // opened while their moment has not come.
    void Close();
    // Sounds when HorarioEnvio says, and never before what was sent earlier;
    // on a closed port nothing is sent.
    void Send(const EventoMidi& evento);
    // The messages of the ticks whose deadline is at or after desde do not sound.
    void Withdraw(DispositivoSaida::Cronometro::time_point desde);

private:
    using Cronometro = DispositivoSaida::Cronometro;

    const TMaxMidi& loader() const;
    Cronometro::time_point proximoHorario(Cronometro::time_point desejado);
    void enviar(const EventoAgendado& evento);
    void retirarDoDispositivo(Cronometro::time_point desde);

    TMaxMidi* maxMidi = nullptr;
    std::unique_ptr<DispositivoSaida> dispositivo;
    FalhaAbertura falhaAbertura;
    Cronometro::time_point ultimoHorario;
    // Tick messages sent ahead whose moment has not come, oldest first.
    std::deque<EventoAgendado> adiantadas;
};
