// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct timeval;

// Records what a PulseAudio server's sink plays (its monitor) at 48 kHz, mono, with the server's own timing of the recording: every timing
// update pairs the steady clock with the stream's time, which for a monitor is
// the position the sink is playing (write index + source latency + transport
// - sink latency, as pa_stream_get_time has it), asked for every 100 ms. A
// line along the earliest pairs places each recorded sample on the steady clock.
// The sink must be paced by the steady clock (a null sink is).
class GravadorPulse {
public:
    // servidor as PULSE_SERVER takes it ("unix:/path"); monitor, the sink's monitor source.
    GravadorPulse(const QString& servidor, const QString& monitor);
    ~GravadorPulse();
    GravadorPulse(const GravadorPulse&) = delete;
    GravadorPulse& operator=(const GravadorPulse&) = delete;

    bool ativo() const;
    static constexpr double taxa = 48000;

    // Forgets what was recorded so far, and the timing pairs with it.
    void limpar();
    // The samples recorded since limpar; frames the server left out (holes) are silent.
    std::vector<float> amostras() const;
    // The stream's frame of the first of those samples.
    std::int64_t primeiroQuadro() const;

    // Fits the line through the timing pairs since limpar; false without enough of them.
    bool ajustarMapa();
    // After ajustarMapa: the steady clock (microseconds) when the sink played the frame.
    double microssegundosDe(double quadro) const;
    // How far the pairs lie after the line (median and 99th percentile, us),
    // and the slope of the earliest pairs against the steady clock (ppm).
    double medianaMapa() const;
    double dispersaoMapa() const;
    double inclinacaoPpm() const;

private:
    struct Par {
        double firme;   // steady clock, us
        double fluxo;   // stream time, us
    };

    static void estadoContexto(pa_context* contexto, void* gravador);
    static void estadoFluxo(pa_stream* fluxo, void* gravador);
    static void ler(pa_stream* fluxo, std::size_t bytes, void* gravador);
    static void temporizacao(pa_stream* fluxo, void* gravador);
    static void pedirTemporizacao(pa_mainloop_api* api, pa_time_event* evento, const timeval* quando, void* gravador);
    bool conectar(const QString& servidor, const QString& monitor);

    pa_threaded_mainloop* laco = nullptr;
    pa_context* contexto = nullptr;
    pa_stream* fluxo = nullptr;
    pa_time_event* relogio = nullptr;  // asks for the stream's timing
    bool pronto = false;

    // Shared with the main loop's thread, under its lock.
    std::vector<float> gravadas;
    std::int64_t lidos = 0;  // frames of the stream read so far, holes included
    std::int64_t inicio = 0;
    std::vector<Par> pares;

    // The line: steady clock = origem + stream time.
    double origem = 0, inclinacao = 0, mediana = 0, dispersao = 0;
};
