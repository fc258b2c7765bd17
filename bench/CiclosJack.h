// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include <vector>

// Places the frames of a JACK server on the steady clock, from a client of
// ours that reads the steady clock as each cycle's turn comes. A turn is late
// now and then but never early, so each frame is placed by the earliest turn
// within a quarter second of its own; and as the dummy backend, woken late,
// lets wall time pass without frames, the turns are split where they all move
// later at once, and no turn of one side places a frame of the other.
// (jackd's own frame times, jack_get_cycle_times, are filtered: after such a
// skip they swung by up to 180 ms for some 15 s while the frames kept pace.)
class CiclosJack {
public:
    explicit CiclosJack(const char* nomeCliente);
    ~CiclosJack();
    CiclosJack(const CiclosJack&) = delete;
    CiclosJack& operator=(const CiclosJack&) = delete;

    bool ativo() const;
    // Takes what the JACK thread handed over; call it at least every few seconds.
    void recolher();
    void limpar();
    // Places the frames of the turns taken so far; before microssegundosDe.
    void mapear();
    // The steady clock (microseconds) at the frame, by the cycle it fell in; 0 before the first.
    double microssegundosDe(double quadro) const;

private:
    struct Ciclo {
        jack_nframes_t quadro;
        jack_nframes_t quadros;
        double turno;  // steady clock, us
    };

    static int processar(jack_nframes_t quadros, void* ciclos);

    jack_client_t* cliente = nullptr;
    jack_ringbuffer_t* fila = nullptr;
    double taxa = 48000;
    std::vector<Ciclo> registro;
    // For each cycle: when frame 0 would have had its turn, by the earliest turn near it.
    std::vector<double> origens;
};

// Which clock jack_get_time() reads: CLOCK_MONOTONIC (the steady clock),
// CLOCK_MONOTONIC_RAW, or neither; needs an open JACK client.
const char* relogioJack();
