#include "midi/OrigemReproducao.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The loop's natural frequency (0.3 Hz) with critical damping: it settles in
// about a second, far slower than a report's jitter and far faster than drift.
constexpr double omega = 2 * std::numbers::pi * 0.3;
constexpr double amortecimento = std::numbers::sqrt2 / 2;
// A server's reports agree within a fraction of a millisecond; one this far
// off is a glitch or a jump.
constexpr double limiarSalto = 1'000'000;
// Reports off by about the same amount this many times in a row are a jump.
constexpr int saltoConfirmado = 3;
// Twice the drift of any crystal: a larger one is the loop misled.
constexpr double derivaMaxima = 200'000;
// A longer gap between reports would make the loop's step overshoot.
constexpr double passoMaximo = 0.1;

std::int64_t nanossegundos(OrigemReproducao::Cronometro::time_point momento)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(momento.time_since_epoch()).count();
}

}  // namespace

double OrigemReproducao::relativo(Cronometro::time_point momento) const
{
    return static_cast<double>(nanossegundos(momento) - referencia);
}

void OrigemReproducao::observar(Cronometro::time_point agora, Cronometro::time_point origem)
{
    if (!temReferencia) {
        tomar(agora, origem);
        return;
    }
    const double vez = relativo(agora);
    const double passo = std::clamp((vez - ultimaVez) / 1e9, 0.0, passoMaximo);
    ultimaVez = vez;
    const double previsto = estimativa + deriva * passo;
    const double relatado = relativo(origem);
    const double erro = relatado - previsto;
    if (std::abs(erro) > limiarSalto) {
        const bool concorda = foraSeguidos > 0 && std::abs(relatado - foraOrigem) <= limiarSalto;
        foraSeguidos = concorda ? foraSeguidos + 1 : 1;
        foraOrigem = relatado;
        estimativa = previsto;
        if (foraSeguidos >= saltoConfirmado)
            tomar(agora, origem);
        return;
    }
    foraSeguidos = 0;
    estimativa = previsto + 2 * amortecimento * omega * passo * erro;
    deriva = std::clamp(deriva + omega * omega * passo * erro, -derivaMaxima, derivaMaxima);
}

void OrigemReproducao::tomar(Cronometro::time_point agora, Cronometro::time_point origem)
{
    if (!temReferencia) {
        referencia = nanossegundos(origem);
        temReferencia = true;
    }
    ultimaVez = relativo(agora);
    estimativa = relativo(origem);
    foraSeguidos = 0;
}

bool OrigemReproducao::travada() const
{
    return temReferencia;
}

OrigemReproducao::Cronometro::time_point OrigemReproducao::origem() const
{
    return Cronometro::time_point(std::chrono::nanoseconds(referencia + std::llround(estimativa)));
}
