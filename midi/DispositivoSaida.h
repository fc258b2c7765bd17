// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

// One short MIDI message: a status byte and up to two data bytes.
struct EventoMidi {
    std::uint8_t status;
    std::uint8_t dado1;
    std::uint8_t dado2;
};

// A message and the moment it is to sound.
struct EventoAgendado {
    EventoMidi evento;
    std::chrono::steady_clock::time_point quando;
    bool doPulso = false;  // sent by a tick of the clock, so withdrawn with it
};

// The number of bytes of a message with this status byte; 0 for a data byte.
std::size_t tamanhoMensagem(std::uint8_t status);

// Why a device did not open.
struct FalhaAbertura {
    // The device listed under that number is no longer there.
    bool ausente = false;
    // The call that failed and what it said.
    std::string motivo;
};

// One opened MIDI output device; closing it is destroying it, after what was
// sent has gone out.
class DispositivoSaida {
public:
    using Cronometro = std::chrono::steady_clock;

    virtual ~DispositivoSaida() = default;
    // The message is to sound at its moment; a moment already past means at
    // once. Messages are sent with moments that never go back.
    virtual void enviar(const EventoAgendado& evento) = 0;
    // The tick messages placed at or after desde that have not gone out yet
    // never will.
    virtual void retirar(Cronometro::time_point desde) = 0;
    // Silences every channel from quando on, so nothing keeps sounding after
    // the device is closed.
    virtual void reiniciar(Cronometro::time_point quando) = 0;
};

// Sends all notes off on every channel: how a MIDI port is silenced.
void desligarNotas(DispositivoSaida& dispositivo, DispositivoSaida::Cronometro::time_point quando);
