// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/GravadorAudioJack.h"

#include <QProcessEnvironment>
#include <QString>

#include <vector>

// What plays in a run: our engine into a MIDI port or through the built-in
// synthesizer, or a peer.
enum class Fluxo { midi, sintetizador, klick, gtick };

// A run's recording: the clicks on the stream's own frames and on the steady clock.
struct Gravacao {
    std::vector<double> quadros;
    std::vector<double> instantes;  // us of the steady clock, one per click
    std::vector<CicloGravado> ciclos;  // the JACK recorder's cycles, for its skips; none elsewhere
    int xruns = 0;
    QString mapa;  // how the frames were placed on the steady clock, and how well
};

// One sound server as the benchmark uses it: the environment its players
// need, and a recorder of what they play.
class Escuta {
public:
    virtual ~Escuta() = default;

    // Why the server or its recorder is not there; empty when ready.
    virtual QString falha() const = 0;
    virtual double taxa() const = 0;
    // What a player's environment needs to reach this server.
    virtual void prepararAmbiente(QProcessEnvironment& ambiente) const = 0;
    // The device our engine plays that stream on.
    virtual QString dispositivo(Fluxo fluxo) const = 0;

    // Forgets what was recorded, and listens to that stream from now on.
    virtual void escutar(Fluxo fluxo) = 0;
    // Whether anything was heard since escutar or the last call; keeps what was.
    virtual bool ouviu() = 0;
    // Takes what the server's threads handed over; call it every 50 ms or so.
    virtual void recolher() = 0;
    // Forgets what was recorded so far.
    virtual void limpar() = 0;
    // The clicks recorded since limpar, one interval of idealQuadros apart when on time.
    virtual Gravacao gravacao(double idealQuadros) = 0;
};
