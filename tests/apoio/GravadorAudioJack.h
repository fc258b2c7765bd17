// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/ClienteGravadorJack.h"

#include <atomic>
#include <vector>

// One JACK cycle as the recorder saw it: its first frame and the JACK clock
// (microseconds) when the recorder's turn came.
struct CicloGravado {
    jack_nframes_t quadro;
    jack_time_t microssegundos;
};

// A JACK client with one audio input that keeps every sample it receives, in
// frames of the server, and a log of the cycles and of the server's xruns.
class GravadorAudioJack : public ClienteGravadorJack {
public:
    explicit GravadorAudioJack(const char* nomeCliente);
    ~GravadorAudioJack() override;

    // Connects the first audio output whose name matches the pattern (a
    // regular expression) to the recorder; true once connected.
    bool conectarDe(const char* padrao);
    double taxa() const;

    // Takes what the JACK thread handed over; call it often enough that the
    // hand-over buffer (ten seconds at 48 kHz) never fills.
    void recolher();
    // Forgets everything recorded so far.
    void limpar();

    // The samples from primeiroQuadro on; frames the recorder missed are silent.
    const std::vector<float>& amostras() const;
    jack_nframes_t primeiroQuadro() const;
    const std::vector<CicloGravado>& ciclos() const;
    int xruns() const;

private:
    void gravar(jack_nframes_t quadros) override;
    static int xrun(void* gravador);

    std::atomic<int> contagemXruns{0};
    int xrunsAoLimpar = 0;
    std::vector<float> gravadas;
    jack_nframes_t inicio = 0;
    std::vector<CicloGravado> registro;
};
