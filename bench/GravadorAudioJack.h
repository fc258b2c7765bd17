#pragma once

#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include <QString>
#include <atomic>
#include <cstdint>
#include <vector>

// One JACK cycle as the recorder saw it: its first frame and the JACK clock
// (microseconds) when the recorder's turn came.
struct CicloGravado {
    jack_nframes_t quadro;
    jack_time_t microssegundos;
};

// A JACK client with one audio input that keeps every sample it receives, in
// frames of the server, and a log of the cycles and the server's xruns.
class GravadorAudioJack {
public:
    explicit GravadorAudioJack(const char* nomeCliente);
    ~GravadorAudioJack();
    GravadorAudioJack(const GravadorAudioJack&) = delete;
    GravadorAudioJack& operator=(const GravadorAudioJack&) = delete;

    bool ativo() const;
    QString nomePorta() const;
    // Connects the first audio output whose name matches the pattern (a
    // regular expression) to the recorder; true once connected.
    bool conectarDe(const char* padrao);
    double taxa() const;
    jack_nframes_t quadrosPorCiclo() const;
    jack_nframes_t quadroAtual() const;

    // Takes what the JACK thread handed over; call it often enough that the
    // hand-over buffer (a few seconds) never fills.
    void recolher();
    // Forgets everything recorded so far.
    void limpar();

    // The samples from primeiroQuadro on, without gaps.
    const std::vector<float>& amostras() const;
    jack_nframes_t primeiroQuadro() const;
    const std::vector<CicloGravado>& ciclos() const;
    int xruns() const;

private:
    static int processar(jack_nframes_t quadros, void* gravador);
    static int xrun(void* gravador);

    jack_client_t* cliente = nullptr;
    jack_port_t* entrada = nullptr;
    jack_ringbuffer_t* fila = nullptr;
    std::atomic<int> contagemXruns{0};
    int xrunsAoLimpar = 0;
    std::vector<float> gravadas;
    jack_nframes_t inicio = 0;
    std::vector<CicloGravado> registro;
};
