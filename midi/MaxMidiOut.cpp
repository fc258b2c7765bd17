#include "midi/MaxMidiOut.h"

#include "midi/HorarioEnvio.h"
#include "midi/MaxMidi.h"

#include <algorithm>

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
    dispositivo = entradas.OpenMidiOut(numero);
    ultimoHorario = {};
    return IsOpen();
}

bool TMaxMidiOut::IsOpen() const
{
    return dispositivo != nullptr;
}

void TMaxMidiOut::Close()
{
    if (!dispositivo)
        return;
    dispositivo->reiniciar(proximoHorario());
    dispositivo.reset();
}

void TMaxMidiOut::Send(const EventoMidi& evento)
{
    if (dispositivo)
        dispositivo->enviar(evento, proximoHorario());
}

DispositivoSaida::Cronometro::time_point TMaxMidiOut::proximoHorario()
{
    // A tick handled late must not overtake what was sent before it.
    ultimoHorario = std::max(ultimoHorario, HorarioEnvio::agora());
    return ultimoHorario;
}
