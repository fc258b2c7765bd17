// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/ClienteGravadorJack.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct MensagemGravada {
    std::vector<std::uint8_t> bytes;
    double segundos;  // JACK time of arrival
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

    double taxa = 48000;
    std::vector<MensagemGravada> recebidas;
    std::atomic<double> atraso = 0;
};
