// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CiclosJack.h"
#include "Escuta.h"
#include "apoio/GravadorAudioJack.h"
#include "apoio/GravadorMidiJack.h"
#include "apoio/ServidorJack.h"

// A JACK server of the benchmark's own (dummy backend, 48 kHz, 256 frames)
// with recorders of MIDI and audio, and the cycles' turns to place their
// frames on the steady clock.
class EscutaJack : public Escuta {
public:

    QString falha() const override;
    double taxa() const override;
    void prepararAmbiente(QProcessEnvironment& ambiente) const override;
    QString dispositivo(Fluxo fluxo) const override;
    void escutar(Fluxo fluxo) override;
    bool ouviu() override;
    void recolher() override;
    void limpar() override;
    Gravacao gravacao(double idealQuadros) override;

private:
    const char* portaAudio() const;

    // First: the clients connect to it. Each player is ended by a signal.
    ServidorJack servidor{ServidorJack::Ciclos::assincronos};
    GravadorMidiJack midi{"gravador"};
    GravadorAudioJack audio{"gravador-audio"};
    CiclosJack ciclos{"bancada-ciclos"};
    Fluxo fluxo = Fluxo::midi;
};
