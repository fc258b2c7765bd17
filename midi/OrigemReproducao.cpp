// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/OrigemReproducao.h"

#include <cmath>
#include <numeric>

namespace {

// Long enough to hold a few dozen reports (a dozen or more a second), the
// earliest of them close to the start of a cycle; short enough that a stream
// that drifts is followed.
constexpr std::chrono::seconds janela{3};
constexpr std::size_t capacidade = 512;
// A server's reports within a cycle agree to a fraction of a millisecond.
constexpr double perdaEvidente = 1'000'000;
// Three reports in a row: a quarter of a second or so.
constexpr std::size_t seguidasParaPerda = 3;

std::int64_t nanossegundos(OrigemReproducao::Cronometro::time_point momento)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(momento.time_since_epoch()).count();
}

}  // namespace

OrigemReproducao::OrigemReproducao(int taxa)
    : quadrosPorSegundo(taxa), piso({janela, capacidade, perdaEvidente, seguidasParaPerda})
{
}

void OrigemReproducao::observar(Cronometro::time_point agora, Cronometro::time_point origem, std::int64_t lidos)
{
    if (ultimosLidos >= 0 && lidos > ultimosLidos)
        passos[passosVistos++ % passos.size()] = lidos - ultimosLidos;
    ultimosLidos = lidos;
    piso.setFolga(static_cast<double>(ciclo()) / quadrosPorSegundo * 1e9);
    piso.observar(nanossegundos(agora), static_cast<double>(nanossegundos(origem)));
}

void OrigemReproducao::tomar(Cronometro::time_point agora, Cronometro::time_point origem, std::int64_t lidos)
{
    piso.esquecer();
    observar(agora, origem, lidos);
}

std::int64_t OrigemReproducao::ciclo() const
{
    std::int64_t comum = 0;
    for (std::size_t i = 0; i < std::min(passosVistos, passos.size()); ++i)
        comum = std::gcd(comum, passos[i]);
    return comum;
}

bool OrigemReproducao::travada() const
{
    return piso.observado();
}

OrigemReproducao::Cronometro::time_point OrigemReproducao::origem() const
{
    return Cronometro::time_point(std::chrono::nanoseconds(std::llround(piso.origem())));
}
