// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/ClienteGravadorJack.h"
#include "midi/MapaQuadros.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

struct MensagemGravada {
    std::vector<std::uint8_t> bytes;
    double segundos;  // JACK time of arrival
    // Its frame on the steady clock, placed by the earliest of the cycles'
    // recent turns as the program's JACK port places its messages. Unlike the
    // JACK time, not moved by the wall time the dummy backend lets pass without
    // frames when it wakes late on a busy machine.
    std::chrono::steady_clock::time_point momento;
};

// A JACK client with one MIDI input port that records every message it receives.
class GravadorMidiJack : public ClienteGravadorJack {
public:
    explicit GravadorMidiJack(const char* nomeCliente);
    ~GravadorMidiJack() override;
    // Everything received so far, in order of arrival.
    const std::vector<MensagemGravada>& mensagens();
    void limpar();
    // Runs the event loop until n messages have arrived or limiteMs has passed.
    bool esperarMensagens(std::size_t n, int limiteMs);
    // How late, in all, the server's cycles have run since the recorder
    // started, in seconds. The test server's dummy driver does not make up
    // for a late cycle: the frames after it fall short of the time passed.
    double atrasoDoServidor() const;

private:
    void gravar(jack_nframes_t quadros) override;
    static int contarAtraso(void* gravador);

    const double taxa;
    MapaQuadros mapa;
    std::vector<MensagemGravada> recebidas;
    std::atomic<double> atraso = 0;
};
