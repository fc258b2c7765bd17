// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/DispositivoSaida.h"

#include <memory>
#include <string>
#include <vector>

struct _snd_seq;
struct snd_midi_event;
struct snd_seq_real_time;

// A MIDI output to one port of the ALSA sequencer, through a sequencer client
// of our own whose real-time queue delivers each message at its moment.
class PortaSaidaAlsa : public DispositivoSaida {
public:
    // A port as listed: its name and its address on the sequencer.
    struct Destino {
        std::string nome;
        int cliente;
        int porta;
    };

    // The ports that take MIDI, in the sequencer's order.
    static std::vector<Destino> listar();
    // Connects to the port listed as destino: the one at its address, as long
    // as it still has its name. Null when it is no longer there or does not
    // open, with falha saying which.
    static std::unique_ptr<PortaSaidaAlsa> abrir(const Destino& destino, FalhaAbertura& falha);
    // Waits (briefly) until what was sent has been delivered.
    ~PortaSaidaAlsa() override;

    void enviar(const EventoAgendado& evento) override;
    void retirar(Cronometro::time_point desde) override;
    void reiniciar(Cronometro::time_point quando) override;

private:
    explicit PortaSaidaAlsa(_snd_seq* sequenciador);
    // The queue's time of a steady moment; a moment before the queue's start is its start.
    snd_seq_real_time momentoFila(Cronometro::time_point quando) const;

    _snd_seq* sequenciador;
    snd_midi_event* codificador = nullptr;
    int porta = -1;
    int fila = -1;
    Cronometro::time_point inicioFila;  // the steady moment of the queue's time 0
};
