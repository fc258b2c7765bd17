// SPDX-License-Identifier: GPL-3.0-or-later
#include "GravadorPulse.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// Small fragments, so the recording keeps up with the sink; the timing does
// not depend on them.
constexpr std::uint32_t bytesFragmento = 480 * sizeof(float);  // 10 ms
// How often the server is asked for the stream's timing (libpulse's own
// updates slow down to one every 1.5 s).
constexpr pa_usec_t intervaloTemporizacao = 100000;
// The stretches of stream time in which the earliest pair is looked for.
constexpr double trechoUs = 2e6;

double agoraMicrossegundos()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Least squares through the pairs, in deviations from their means so that
// the large clock values lose no precision.
void ajustarReta(const std::vector<double>& x, const std::vector<double>& y, double& origem, double& escala)
{
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= static_cast<double>(x.size());
    my /= static_cast<double>(x.size());
    double sxy = 0, sxx = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    escala = sxx > 0 ? sxy / sxx : 1;
    origem = my - escala * mx;
}

class TravaLaco {
public:
    explicit TravaLaco(pa_threaded_mainloop* laco) : laco(laco) { pa_threaded_mainloop_lock(laco); }
    ~TravaLaco() { pa_threaded_mainloop_unlock(laco); }
    TravaLaco(const TravaLaco&) = delete;
    TravaLaco& operator=(const TravaLaco&) = delete;

private:
    pa_threaded_mainloop* laco;
};

}  // namespace

GravadorPulse::GravadorPulse(const QString& servidor, const QString& monitor)
{
    laco = pa_threaded_mainloop_new();
    if (!laco || pa_threaded_mainloop_start(laco) < 0)
        return;
    TravaLaco trava(laco);
    pronto = conectar(servidor, monitor);
}

bool GravadorPulse::conectar(const QString& servidor, const QString& monitor)
{
    contexto = pa_context_new(pa_threaded_mainloop_get_api(laco), "bancada-gravador");
    pa_context_set_state_callback(contexto, &GravadorPulse::estadoContexto, this);
    if (pa_context_connect(contexto, servidor.toUtf8().constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    for (;;) {
        const pa_context_state_t estado = pa_context_get_state(contexto);
        if (estado == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(estado))
            return false;
        pa_threaded_mainloop_wait(laco);
    }
    const pa_sample_spec formato{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(taxa), 1};
    fluxo = pa_stream_new(contexto, "bancada-gravador", &formato, nullptr);
    pa_stream_set_state_callback(fluxo, &GravadorPulse::estadoFluxo, this);
    pa_stream_set_read_callback(fluxo, &GravadorPulse::ler, this);
    pa_stream_set_latency_update_callback(fluxo, &GravadorPulse::temporizacao, this);
    pa_buffer_attr atributos;
    std::memset(&atributos, 0xff, sizeof atributos);
    atributos.fragsize = bytesFragmento;
    // The pairs are taken as they come, neither interpolated nor forced to increase.
    const auto bandeiras =
        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_NOT_MONOTONIC | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(fluxo, monitor.toUtf8().constData(), &atributos, bandeiras) < 0)
        return false;
    for (;;) {
        const pa_stream_state_t estado = pa_stream_get_state(fluxo);
        if (estado == PA_STREAM_READY)
            break;
        if (!PA_STREAM_IS_GOOD(estado))
            return false;
        pa_threaded_mainloop_wait(laco);
    }
    relogio = pa_context_rttime_new(contexto, pa_rtclock_now() + intervaloTemporizacao, &GravadorPulse::pedirTemporizacao,
                                    this);
    return relogio != nullptr;
}

void GravadorPulse::pedirTemporizacao(pa_mainloop_api*, pa_time_event* evento, const timeval*, void* dados)
{
    auto* gravador = static_cast<GravadorPulse*>(dados);
    if (pa_operation* operacao = pa_stream_update_timing_info(gravador->fluxo, nullptr, nullptr))
        pa_operation_unref(operacao);
    pa_context_rttime_restart(gravador->contexto, evento, pa_rtclock_now() + intervaloTemporizacao);
}

GravadorPulse::~GravadorPulse()
{
    if (!laco)
        return;
    {
        TravaLaco trava(laco);
        if (relogio)
            pa_threaded_mainloop_get_api(laco)->time_free(relogio);
        if (fluxo) {
            pa_stream_disconnect(fluxo);
            pa_stream_unref(fluxo);
        }
        if (contexto) {
            pa_context_disconnect(contexto);
            pa_context_unref(contexto);
        }
    }
    pa_threaded_mainloop_stop(laco);
    pa_threaded_mainloop_free(laco);
}

bool GravadorPulse::ativo() const
{
    return pronto;
}

void GravadorPulse::estadoContexto(pa_context*, void* gravador)
{
    pa_threaded_mainloop_signal(static_cast<GravadorPulse*>(gravador)->laco, 0);
}

void GravadorPulse::estadoFluxo(pa_stream*, void* gravador)
{
    pa_threaded_mainloop_signal(static_cast<GravadorPulse*>(gravador)->laco, 0);
}

void GravadorPulse::ler(pa_stream* fluxo, std::size_t, void* dados)
{
    auto* gravador = static_cast<GravadorPulse*>(dados);
    const void* bytes = nullptr;
    std::size_t tamanho = 0;
    while (pa_stream_readable_size(fluxo) > 0 && pa_stream_peek(fluxo, &bytes, &tamanho) == 0 && tamanho > 0) {
        const std::size_t quadros = tamanho / sizeof(float);
        const auto* amostras = static_cast<const float*>(bytes);
        // A hole (no data) keeps its place in the stream as silence.
        if (amostras)
            gravador->gravadas.insert(gravador->gravadas.end(), amostras, amostras + quadros);
        else
            gravador->gravadas.resize(gravador->gravadas.size() + quadros, 0.0f);
        gravador->lidos += static_cast<std::int64_t>(quadros);
        pa_stream_drop(fluxo);
    }
}

void GravadorPulse::temporizacao(pa_stream* fluxo, void* dados)
{
    auto* gravador = static_cast<GravadorPulse*>(dados);
    // Taken as the reply arrives: the stream time counts the transport up to now.
    const double agora = agoraMicrossegundos();
    pa_usec_t tempo = 0;
    // Until the sink has played what it had queued before the recording
    // began, the stream's time stays at 0: no pair yet.
    if (pa_stream_get_time(fluxo, &tempo) == 0 && tempo > 0)
        gravador->pares.push_back({agora, static_cast<double>(tempo)});
}

void GravadorPulse::limpar()
{
    TravaLaco trava(laco);
    gravadas.clear();
    inicio = lidos;
    pares.clear();
}

std::vector<float> GravadorPulse::amostras() const
{
    TravaLaco trava(laco);
    return gravadas;
}

std::int64_t GravadorPulse::primeiroQuadro() const
{
    TravaLaco trava(laco);
    return inicio;
}

bool GravadorPulse::ajustarMapa()
{
    std::vector<Par> copia;
    {
        TravaLaco trava(laco);
        copia = pares;
    }
    if (copia.empty())
        return false;
    // A pair can be late (its reply waited, or the write index lagged what
    // the sink had played) but not early: the line goes along the earliest
    // pair of each stretch of a few seconds.
    std::vector<double> x, y;
    for (std::size_t inicioTrecho = 0; inicioTrecho < copia.size();) {
        std::size_t fim = inicioTrecho;
        std::size_t menor = inicioTrecho;
        while (fim < copia.size() && copia[fim].fluxo - copia[inicioTrecho].fluxo < trechoUs) {
            if (copia[fim].firme - copia[fim].fluxo < copia[menor].firme - copia[menor].fluxo)
                menor = fim;
            ++fim;
        }
        x.push_back(copia[menor].fluxo);
        y.push_back(copia[menor].firme);
        inicioTrecho = fim;
    }
    // The null sinks of both servers are paced by CLOCK_MONOTONIC itself,
    // so the line's slope is 1: only its origin is taken, the median of those
    // earliest pairs. Their own slope is kept to show how well they agree.
    std::vector<double> origens;
    for (std::size_t i = 0; i < x.size(); ++i)
        origens.push_back(y[i] - x[i]);
    std::nth_element(origens.begin(), origens.begin() + static_cast<std::ptrdiff_t>(origens.size() / 2),
                     origens.end());
    origem = origens[origens.size() / 2];
    double origemReta = 0;
    double escalaReta = 1;
    if (x.size() >= 3)
        ajustarReta(x, y, origemReta, escalaReta);
    inclinacao = (escalaReta - 1) * 1e6;
    std::vector<double> acima;
    for (const Par& par : copia)
        acima.push_back(par.firme - (origem + par.fluxo));
    std::sort(acima.begin(), acima.end());
    mediana = acima[acima.size() / 2];
    dispersao = acima[std::min(acima.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(acima.size())))];
    return true;
}

double GravadorPulse::microssegundosDe(double quadro) const
{
    return origem + quadro / taxa * 1e6;
}

double GravadorPulse::medianaMapa() const
{
    return mediana;
}

double GravadorPulse::dispersaoMapa() const
{
    return dispersao;
}

double GravadorPulse::inclinacaoPpm() const
{
    return inclinacao;
}
