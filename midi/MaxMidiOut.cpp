// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MaxMidiOut.h"

#include "midi/HorarioEnvio.h"
#include "midi/MaxMidi.h"

#include <algorithm>

// Sends messages to one open device at moments that never go back while nothing is withdrawn. Tick
// messages are also kept in adiantadas until their moment passes, so closing one device and
// opening another does not lose them.
TMaxMidiOut::TMaxMidiOut() = default;

TMaxMidiOut::~TMaxMidiOut()
{
    Close();
}

void TMaxMidiOut::SetMaxMidi(TMaxMidi* novo)
{
    maxMidi = novo;
}

const TMaxMidi& TMaxMidiOut::loader() const
{
    if (!maxMidi)
        throw EMaxMidiException("No MaxMidi");
    return *maxMidi;
}

int TMaxMidiOut::GetNumDevices() const
{
    return loader().GetNumOutDevices();
}

bool TMaxMidiOut::Open(int numero)
{
    const TMaxMidi& entradas = loader();
    if (dispositivo)
        throw EMaxMidiException("already open");
    falhaAbertura = {};
    dispositivo = entradas.OpenMidiOut(numero, falhaAbertura);
    // The previous device's last moment must not delay messages on this one.
    ultimoHorario = {};
    if (dispositivo) {
        // Ticks handled ahead for the previous device sound on this one.
        const Cronometro::time_point agora = Cronometro::now();
        // The messages stay in the list, so a further change of device can send them again.
        for (const EventoAgendado& adiantada : adiantadas) {
            if (adiantada.quando > agora)
                enviar(adiantada);
        }
    }
    return IsOpen();
}

const FalhaAbertura& TMaxMidiOut::LastOpenFailure() const
{
    return falhaAbertura;
}

bool TMaxMidiOut::IsOpen() const
{
    return dispositivo != nullptr;
}

void TMaxMidiOut::Close()
{
    if (!dispositivo)
        return;
    const Cronometro::time_point agora = Cronometro::now();
    // Going past Withdraw leaves adiantadas intact for the next Open. It also brings ultimoHorario
    // back to agora at the latest, so the reset is not held until a future tick.
    retirarDoDispositivo(agora);
    dispositivo->reiniciar(proximoHorario(agora));
    dispositivo.reset();
}

void TMaxMidiOut::Send(const EventoMidi& evento)
{
    // Returning here also keeps the message out of adiantadas, so nothing sent while closed sounds
    // later.
    if (!dispositivo)
        return;
    const EventoAgendado agendado{evento, HorarioEnvio::agora(), HorarioEnvio::prazoEmCurso().has_value()};
    if (agendado.doPulso) {
        const Cronometro::time_point agora = Cronometro::now();
        // Dropping what is already due keeps the list from growing while ticks are sent.
        while (!adiantadas.empty() && adiantadas.front().quando <= agora)
            adiantadas.pop_front();
        adiantadas.push_back(agendado);
    }
    enviar(agendado);
}

void TMaxMidiOut::Withdraw(Cronometro::time_point desde)
{
    // Works on a closed port too, so withdrawn ticks do not come back at the next Open.
    while (!adiantadas.empty() && adiantadas.back().quando >= desde)
        adiantadas.pop_back();
    if (dispositivo)
        retirarDoDispositivo(desde);
}

void TMaxMidiOut::retirarDoDispositivo(Cronometro::time_point desde)
{
    dispositivo->retirar(desde);
    // What follows may take the place of what was withdrawn.
    ultimoHorario = std::min(ultimoHorario, desde);
}

void TMaxMidiOut::enviar(const EventoAgendado& evento)
{
    dispositivo->enviar({evento.evento, proximoHorario(evento.quando), evento.doPulso});
}

// With the last moment at 500, a message wanted at 480 goes at 500; after a withdrawal from 300 it
// goes at 480.
TMaxMidiOut::Cronometro::time_point TMaxMidiOut::proximoHorario(Cronometro::time_point desejado)
{
    // A message must not overtake what was sent before it.
    ultimoHorario = std::max(ultimoHorario, desejado);
    return ultimoHorario;
}
