#pragma once

#include "apoio/ClienteGravadorJack.h"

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

private:
    void gravar(jack_nframes_t quadros) override;

    double taxa = 48000;
    std::vector<MensagemGravada> recebidas;
};
