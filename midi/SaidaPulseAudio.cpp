// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/SaidaPulseAudio.h"

#include "midi/TempoReal.h"
#include "platform/Registro.h"

#include <algorithm>
#include <pulse/pulseaudio.h>

namespace {

// What the server keeps queued for the stream, its own latency included
// (PA_STREAM_ADJUST_LATENCY), and how little it asks for at a time: short
// enough that a message sent a tick's lookahead ahead is placed in time and
// that little of what Stop withdraws has gone out already; long enough that a
// busy machine does not run the stream dry, and that the output wakes no more
// often than it must, since every wake-up costs more than the frames it renders.
constexpr pa_usec_t latenciaAlvo = 50 * PA_USEC_PER_MSEC;
constexpr pa_usec_t pedidoMinimo = 20 * PA_USEC_PER_MSEC;
// How many writes go by between two requests for the stream's timing, once
// the timing is firm: each report feeds the estimate, and a jump is plain after
// three of them.
constexpr int escritasPorRelatorio = 4;
// How long nothing must sound or wait before the stream rests: longer than the
// gap between two clicks at the slowest tempo, so that a running metronome never
// rests, and its clicks keep the stream's timing as it has learnt it.
constexpr std::int64_t segundosAteDescansar = 5;
// A server that accepts the connection and then says nothing must not hang the program.
constexpr pa_usec_t limiteAbertura = 5 * PA_USEC_PER_SEC;
// The priority FluidSynth gives its own audio threads.
constexpr int prioridadeTempoReal = 60;

class Trava {
public:
    explicit Trava(pa_threaded_mainloop* laco) : laco(laco) { pa_threaded_mainloop_lock(laco); }
    ~Trava() { pa_threaded_mainloop_unlock(laco); }
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

private:
    pa_threaded_mainloop* laco;
};

// The report comes to tempoAtualizado.
void pedirRelatorio(pa_stream* fluxo)
{
    if (pa_operation* pedido = pa_stream_update_timing_info(fluxo, nullptr, nullptr))
        pa_operation_unref(pedido);
}

void elevarPrioridade(pa_threaded_mainloop*, void*)
{
    // Without the right to it the thread keeps an ordinary priority, as FluidSynth's would.
    const std::string recusa = pedirTempoReal(prioridadeTempoReal);
    if (!recusa.empty())
        Registro::escrever("pulseaudio", QStringLiteral("the output runs without real-time priority (%1)")
                                             .arg(QString::fromStdString(recusa)));
}

}  // namespace

void SaidaPulseAudio::Liberar::operator()(pa_threaded_mainloop* laco) const
{
    pa_threaded_mainloop_free(laco);
}

void SaidaPulseAudio::Liberar::operator()(pa_context* contexto) const
{
    pa_context_disconnect(contexto);
    pa_context_unref(contexto);
}

void SaidaPulseAudio::Liberar::operator()(pa_stream* fluxo) const
{
    pa_stream_disconnect(fluxo);
    pa_stream_unref(fluxo);
}

void SaidaPulseAudio::LiberarEvento::operator()(pa_time_event* evento) const
{
    api->time_free(evento);
}

SaidaPulseAudio::SaidaPulseAudio(int taxa, Renderizar renderizar, Soando soando)
    : quadrosPorSegundo(taxa), renderizar(std::move(renderizar)), soando(std::move(soando)), origem(taxa)
{
    for (std::vector<float>& plano : planos)
        plano.resize(maximoQuadros);
}

SaidaPulseAudio::~SaidaPulseAudio()
{
    // No callback runs once the loop has stopped, so the stream and the
    // context can go.
    if (laco)
        pa_threaded_mainloop_stop(laco.get());
}

std::unique_ptr<SaidaPulseAudio> SaidaPulseAudio::abrir(const std::string& servidor, int taxa, Renderizar renderizar,
                                                         Soando soando, std::string& motivo)
{
    std::unique_ptr<SaidaPulseAudio> saida(new SaidaPulseAudio(taxa, std::move(renderizar), std::move(soando)));
    if (!saida->iniciar(servidor, motivo))
        return nullptr;
    return saida;
}

std::string SaidaPulseAudio::erro(const char* chamada) const
{
    return std::string(chamada) + ": " + (esgotado ? "Timeout" : pa_strerror(pa_context_errno(contexto.get())));
}

template <typename Pronto, typename Falhou>
bool SaidaPulseAudio::esperar(Pronto pronto, Falhou falhou)
{
    while (!pronto() && !falhou() && !esgotado)
        pa_threaded_mainloop_wait(laco.get());
    return pronto();
}

bool SaidaPulseAudio::iniciar(const std::string& servidor, std::string& motivo)
{
    laco.reset(pa_threaded_mainloop_new());
    if (!laco) {
        motivo = "pa_threaded_mainloop_new failed";
        return false;
    }
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(laco.get());
    contexto.reset(pa_context_new(api, "Metronomo"));
    if (!contexto) {
        motivo = "pa_context_new failed";
        return false;
    }
    pa_context_set_state_callback(
        contexto.get(),
        [](pa_context*, void* saida) {
            pa_threaded_mainloop_signal(static_cast<SaidaPulseAudio*>(saida)->laco.get(), 0);
        },
        this);
    // Starting a sound server is the desktop's business, not a metronome's.
    if (pa_context_connect(contexto.get(), servidor.empty() ? nullptr : servidor.c_str(), PA_CONTEXT_NOAUTOSPAWN,
                           nullptr)
        < 0) {
        motivo = erro("pa_context_connect");
        return false;
    }
    // Queued before the loop's thread runs: once it runs, the loop may only be
    // touched with its lock held.
    pa_threaded_mainloop_once_unlocked(laco.get(), &elevarPrioridade, nullptr);
    if (pa_threaded_mainloop_start(laco.get()) < 0) {
        motivo = "pa_threaded_mainloop_start failed";
        return false;
    }

    const Trava trava(laco.get());
    const std::unique_ptr<pa_time_event, LiberarEvento> limite(
        pa_context_rttime_new(
            contexto.get(), pa_rtclock_now() + limiteAbertura,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* dados) {
                auto* saida = static_cast<SaidaPulseAudio*>(dados);
                saida->esgotado = true;
                pa_threaded_mainloop_signal(saida->laco.get(), 0);
            },
            this),
        LiberarEvento{api});
    pa_context* c = contexto.get();
    if (!esperar([c] { return pa_context_get_state(c) == PA_CONTEXT_READY; },
                 [c] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(c)); })) {
        motivo = erro("pa_context_connect");
        return false;
    }
    return tocar(motivo);
}

bool SaidaPulseAudio::tocar(std::string& motivo)
{
    const pa_sample_spec formato{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(quadrosPorSegundo), canais};
    fluxo.reset(pa_stream_new(contexto.get(), "Metronomo", &formato, nullptr));
    if (!fluxo) {
        motivo = erro("pa_stream_new");
        return false;
    }
    pa_stream* f = fluxo.get();
    pa_stream_set_state_callback(
        f,
        [](pa_stream*, void* saida) {
            pa_threaded_mainloop_signal(static_cast<SaidaPulseAudio*>(saida)->laco.get(), 0);
        },
        this);
    pa_stream_set_write_callback(f, &SaidaPulseAudio::pedido, this);
    pa_stream_set_underflow_callback(f, &SaidaPulseAudio::esvaziou, this);
    pa_stream_set_started_callback(f, &SaidaPulseAudio::comecou, this);
    pa_stream_set_latency_update_callback(f, &SaidaPulseAudio::tempoAtualizado, this);
    pa_stream_set_moved_callback(f, &SaidaPulseAudio::mudouDestino, this);

    pa_buffer_attr atributos;
    atributos.maxlength = static_cast<std::uint32_t>(-1);
    atributos.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(latenciaAlvo, &formato));
    atributos.prebuf = static_cast<std::uint32_t>(-1);
    atributos.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(pedidoMinimo, &formato));
    atributos.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(f, nullptr, &atributos, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0
        || !esperar([f] { return pa_stream_get_state(f) == PA_STREAM_READY; },
                    [f] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(f)); })) {
        motivo = erro("pa_stream_connect_playback");
        return false;
    }
    return true;
}

SaidaPulseAudio::Cronometro::time_point SaidaPulseAudio::relatarOrigem(const pa_timing_info& tempo) const
{
    // The server stamps its report with the system clock.
    const auto sistema =
        std::chrono::seconds(tempo.timestamp.tv_sec) + std::chrono::microseconds(tempo.timestamp.tv_usec);
    const auto relogios = Cronometro::now().time_since_epoch() - std::chrono::system_clock::now().time_since_epoch();
    // The frame at the read index plays once the device has played what it already holds.
    const Cronometro::time_point lido(std::chrono::duration_cast<Cronometro::duration>(
        sistema + relogios + std::chrono::microseconds(tempo.sink_usec)));
    return lido - duracao(quadrosLidos(tempo));
}

std::int64_t SaidaPulseAudio::quadrosLidos(const pa_timing_info& tempo)
{
    return tempo.read_index / static_cast<std::int64_t>(bytesPorQuadro);
}

SaidaPulseAudio::Cronometro::duration SaidaPulseAudio::duracao(std::int64_t quadros) const
{
    return std::chrono::duration_cast<Cronometro::duration>(
        std::chrono::duration<double>(static_cast<double>(quadros) / quadrosPorSegundo));
}

void SaidaPulseAudio::pedido(pa_stream* fluxo, std::size_t bytes, void* saida)
{
    static_cast<SaidaPulseAudio*>(saida)->escrever(fluxo, bytes);
}

void SaidaPulseAudio::escrever(pa_stream* f, std::size_t bytes)
{
    // Before the server's first report, the frames are taken to play at once.
    const Cronometro::time_point zero =
        origem.travada() ? origem.origem() : Cronometro::now() - duracao(escritos);

    std::size_t restantes = bytes / bytesPorQuadro;
    while (restantes > 0) {
        void* destino = nullptr;
        std::size_t tamanho = restantes * bytesPorQuadro;
        if (pa_stream_begin_write(f, &destino, &tamanho) < 0 || !destino)
            return;
        const std::size_t quadros = std::min({tamanho / bytesPorQuadro, restantes, maximoQuadros});
        std::array<float*, canais> ponteiros{};
        for (int canal = 0; canal < canais; ++canal) {
            std::fill_n(planos[canal].begin(), quadros, 0.0f);
            ponteiros[canal] = planos[canal].data();
        }
        renderizar(static_cast<int>(quadros), ponteiros.data(), zero + duracao(escritos));
        auto* intercalado = static_cast<float*>(destino);
        for (std::size_t i = 0; i < quadros; ++i) {
            for (int canal = 0; canal < canais; ++canal)
                intercalado[i * canais + canal] = planos[canal][i];
        }
        if (pa_stream_write(f, destino, quadros * bytesPorQuadro, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        escritos += static_cast<std::int64_t>(quadros);
        restantes -= quadros;
        quadrosEmSilencio = soando() ? 0 : quadrosEmSilencio + static_cast<std::int64_t>(quadros);
    }
    if (quadrosEmSilencio >= segundosAteDescansar * quadrosPorSegundo) {
        descansar(f);
        return;
    }
    // Asked for right after a write, the report is taken when the server has
    // just taken its frames, at the same point of its cycle every time: their
    // origins then agree to a fraction of a millisecond, where reports asked for
    // at any moment scatter over a whole cycle. It is the server's snapshot,
    // stamped when it was taken, however late it arrives; the interpolation
    // libpulse offers instead smooths reports with their arrival times too,
    // which a stalling server upsets by milliseconds.
    if (sincronia != Sincronia::firme || ++escritasSemRelatorio >= escritasPorRelatorio) {
        escritasSemRelatorio = 0;
        pedirRelatorio(f);
    }
}

void SaidaPulseAudio::descansar(pa_stream* f)
{
    quadrosEmSilencio = 0;
    // What is handed out before despertar reads descansando is seen here, or
    // despertar sees descansando set: the flag and the queue's count of what
    // waits are kept in one order (seq_cst) on both sides.
    descansando.store(true, std::memory_order_seq_cst);
    if (soando()) {
        descansando.store(false, std::memory_order_relaxed);
        return;
    }
    if (pa_operation* rolha = pa_stream_cork(f, 1, nullptr, nullptr))
        pa_operation_unref(rolha);
}

void SaidaPulseAudio::despertar()
{
    if (!descansando.load(std::memory_order_seq_cst))
        return;
    const Trava trava(laco.get());
    if (!descansando.load(std::memory_order_relaxed))
        return;
    descansando.store(false, std::memory_order_relaxed);
    if (pa_operation* rolha = pa_stream_cork(fluxo.get(), 0, nullptr, nullptr))
        pa_operation_unref(rolha);
    // The stream stood still meanwhile, so its frames play later than the
    // estimate says: until a report comes, what is due would go out late,
    // never early. What is sent comes a lookahead ahead, long enough for one.
    sincronia = Sincronia::aguardandoTempo;
    pedirRelatorio(fluxo.get());
}

void SaidaPulseAudio::esvaziou(pa_stream*, void* saida)
{
    // The stream stops until its buffer fills again: its frames play later
    // than the timing said.
    static_cast<SaidaPulseAudio*>(saida)->sincronia = Sincronia::aguardandoInicio;
}

void SaidaPulseAudio::comecou(pa_stream* f, void* dados)
{
    auto* saida = static_cast<SaidaPulseAudio*>(dados);
    if (saida->sincronia != Sincronia::aguardandoInicio)
        return;
    // Until the report comes, what is written is placed as before the stop.
    saida->sincronia = Sincronia::aguardandoTempo;
    pedirRelatorio(f);
}

void SaidaPulseAudio::tempoAtualizado(pa_stream* f, void* dados)
{
    auto* saida = static_cast<SaidaPulseAudio*>(dados);
    const pa_timing_info* tempo = pa_stream_get_timing_info(f);
    if (saida->sincronia == Sincronia::aguardandoInicio || !tempo || !tempo->playing || tempo->read_index_corrupt)
        return;
    const Cronometro::time_point agora = Cronometro::now();
    const Cronometro::time_point relatada = saida->relatarOrigem(*tempo);
    const std::int64_t lidos = quadrosLidos(*tempo);
    if (saida->sincronia == Sincronia::firme) {
        saida->origem.observar(agora, relatada, lidos);
        return;
    }
    // The first report taken while playing: the estimate starts again from it.
    saida->origem.tomar(agora, relatada, lidos);
    saida->sincronia = Sincronia::firme;
}

void SaidaPulseAudio::mudouDestino(pa_stream* f, void* saida)
{
    // Another device, another latency.
    static_cast<SaidaPulseAudio*>(saida)->sincronia = Sincronia::aguardandoTempo;
    pedirRelatorio(f);
}
