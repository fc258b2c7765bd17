#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include <jack/jack.h>
#include <jack/ringbuffer.h>

struct MensagemGravada {
    std::vector<std::uint8_t> bytes;
    double segundos;  // JACK time of arrival
};

// A JACK client with one MIDI input port that records every message it receives.
class GravadorMidiJack {
public:
    explicit GravadorMidiJack(const char* nomeCliente);
    ~GravadorMidiJack();
    GravadorMidiJack(const GravadorMidiJack&) = delete;
    GravadorMidiJack& operator=(const GravadorMidiJack&) = delete;

    bool ativo() const;
    // The full name of the input port, as MIDI output lists show it.
    QString nomePorta() const;
    // Everything received so far, in order of arrival.
    const std::vector<MensagemGravada>& mensagens();
    void limpar();
    // Runs the event loop until n messages have arrived or limiteMs has passed.
    bool esperarMensagens(std::size_t n, int limiteMs);

private:
    static int processar(std::uint32_t quadros, void* gravador);

    jack_client_t* cliente = nullptr;
    jack_port_t* entrada = nullptr;
    jack_ringbuffer_t* fila = nullptr;  // from the JACK thread to the reader
    double taxa = 48000;
    std::vector<MensagemGravada> recebidas;
};
