// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/OrigemReproducao.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct pa_timing_info;

// A stereo playback stream on a PulseAudio server (or PipeWire's PulseAudio
// service) that knows when each frame it writes will be played: from the
// server's own reports of the stream's timing, mapped onto the steady clock and
// filtered (OrigemReproducao), and not from when the server asks for data,
// which it does in bursts.
class SaidaPulseAudio {
public:
    using Cronometro = std::chrono::steady_clock;
    // Renders the next frames of the stream into one zeroed buffer per channel
    // (left, right); the first of them plays at inicio. Called on the output's
    // own thread, in real time.
    using Renderizar = std::function<void(int quadros, float* canais[], Cronometro::time_point inicio)>;
    // Whether anything still sounds or waits to be rendered. Called on the
    // output's own thread, in real time.
    using Soando = std::function<bool()>;

    // Connects to servidor ("unix:/path", "tcp:host:port"; empty for the
    // default server, which honours PULSE_SERVER) and plays taxa frames a
    // second. Null when that fails, with motivo naming the call that failed
    // and why. Once nothing has sounded or waited for a while, the stream
    // rests (corked): the output then costs nothing until despertar.
    static std::unique_ptr<SaidaPulseAudio> abrir(const std::string& servidor, int taxa, Renderizar renderizar,
                                                  Soando soando, std::string& motivo);
    ~SaidaPulseAudio();
    SaidaPulseAudio(const SaidaPulseAudio&) = delete;
    SaidaPulseAudio& operator=(const SaidaPulseAudio&) = delete;

    // Called by the thread that hands out what is to be rendered, each time
    // after handing it, never by the output's own: a resting stream plays again.
    void despertar();

private:
    struct Liberar {
        void operator()(pa_threaded_mainloop* laco) const;
        void operator()(pa_context* contexto) const;
        void operator()(pa_stream* fluxo) const;
    };
    struct LiberarEvento {
        pa_mainloop_api* api;
        void operator()(pa_time_event* evento) const;
    };

    // How far the server's timing of the stream can be trusted.
    enum class Sincronia {
        aguardandoInicio,  // prebuffering, at the start or after an underrun
        aguardandoTempo,   // playing, from a moment no report has seen yet
        firme,
    };

    SaidaPulseAudio(int taxa, Renderizar renderizar, Soando soando);
    bool iniciar(const std::string& servidor, std::string& motivo);
    bool tocar(std::string& motivo);
    // With the loop locked: waits until pronto or falhou holds, or time is up.
    template <typename Pronto, typename Falhou>
    bool esperar(Pronto pronto, Falhou falhou);
    std::string erro(const char* chamada) const;

    // When the stream's first frame plays, as the server's report says.
    Cronometro::time_point relatarOrigem(const pa_timing_info& tempo) const;
    Cronometro::duration duracao(std::int64_t quadros) const;
    static std::int64_t quadrosLidos(const pa_timing_info& tempo);

    // PulseAudio's loop thread when the server wants data; real time: never waits, allocates or logs.
    static void pedido(pa_stream* fluxo, std::size_t bytes, void* saida);
    void escrever(pa_stream* fluxo, std::size_t bytes);
    // From the write callback, once the stream has been silent long enough.
    void descansar(pa_stream* fluxo);
    // PulseAudio's loop thread, on the server's news of the stream.
    static void esvaziou(pa_stream* fluxo, void* saida);
    static void comecou(pa_stream* fluxo, void* saida);
    static void tempoAtualizado(pa_stream* fluxo, void* saida);
    static void mudouDestino(pa_stream* fluxo, void* saida);

    static constexpr int canais = 2;
    static constexpr std::size_t bytesPorQuadro = canais * sizeof(float);
    // The most frames one of the server's memory blocks holds (64 KiB).
    static constexpr std::size_t maximoQuadros = 8192;

    const int quadrosPorSegundo;
    const Renderizar renderizar;
    const Soando soando;
    std::array<std::vector<float>, canais> planos;
    std::int64_t escritos = 0;  // frames written so far; the write index never seeks
    OrigemReproducao origem;
    Sincronia sincronia = Sincronia::aguardandoInicio;
    int escritasSemRelatorio = 0;
    std::int64_t quadrosEmSilencio = 0;  // written in a row while nothing sounded or waited
    // Corked. Set by the output's thread, cleared by despertar, both with the
    // loop locked; read without the lock by despertar, to lock only when needed.
    std::atomic<bool> descansando{false};
    bool esgotado = false;  // the time to open is up

    // Declared in the order of creation, so each is freed before what it uses.
    std::unique_ptr<pa_threaded_mainloop, Liberar> laco;
    std::unique_ptr<pa_context, Liberar> contexto;
    std::unique_ptr<pa_stream, Liberar> fluxo;
};
