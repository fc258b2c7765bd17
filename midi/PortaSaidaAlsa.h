#pragma once

#include "midi/DispositivoSaida.h"

#include <memory>
#include <string>
#include <vector>

struct _snd_seq;
struct snd_midi_event;

// A MIDI output to one port of the ALSA sequencer, through a sequencer client
// of our own whose real-time queue delivers each message at its moment.
class PortaSaidaAlsa : public DispositivoSaida {
public:
    // The names of the ports that take MIDI, in the sequencer's order.
    static std::vector<std::string> listar();
    // Null when there is no such port or it does not open.
    static std::unique_ptr<PortaSaidaAlsa> abrir(std::size_t indice);
    // Waits (briefly) until what was sent has been delivered.
    ~PortaSaidaAlsa() override;

    void enviar(const EventoMidi& evento, Cronometro::time_point quando) override;
    void reiniciar(Cronometro::time_point quando) override;

private:
    explicit PortaSaidaAlsa(_snd_seq* sequenciador);

    _snd_seq* sequenciador;
    snd_midi_event* codificador = nullptr;
    int porta = -1;
    int fila = -1;
    Cronometro::time_point inicioFila;  // the steady moment of the queue's time 0
};
