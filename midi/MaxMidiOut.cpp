#include "midi/MaxMidiOut.h"

#include "midi/MaxMidi.h"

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
    dispositivo->reiniciar();
    dispositivo.reset();
}

void TMaxMidiOut::Send(const EventoMidi& evento)
{
    if (dispositivo)
        dispositivo->enviar(evento);
}
