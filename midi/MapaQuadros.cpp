#include "midi/MapaQuadros.h"

#include <algorithm>
#include <cmath>

namespace {

// Long enough to hold many turns that came on time, short enough that a
// stream that drifts is followed.
constexpr std::int64_t janela = 1'000'000'000;
// Every turn of a whole row this much later than the earliest origin is no
// jitter: the stream lost that time.
constexpr double perdaEvidente = 2'000'000;
// The fastest a device's pace and the steady clock part (crystals stay well
// within 100 ppm). When the earliest turn leaves the window, the next earliest
// came a little late; the map moves to it no faster than this, so that a click
// is not displaced by the jitter of the turn that happened to be earliest.
constexpr double derivaMaxima = 1e-4;

std::int64_t nanossegundos(MapaQuadros::Cronometro::time_point momento)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(momento.time_since_epoch()).count();
}

}  // namespace

MapaQuadros::MapaQuadros(double taxa) : quadrosPorNanossegundo(taxa / 1e9) {}

void MapaQuadros::observar(Cronometro::time_point agora, std::int64_t quadro)
{
    const Observacao nova{nanossegundos(agora), static_cast<double>(nanossegundos(agora))
                                                    - static_cast<double>(quadro) / quadrosPorNanossegundo};
    // A later turn with an origin no later makes the earlier candidates useless.
    while (quantos > 0 && candidatos[(primeiro + quantos - 1) % capacidade].origem >= nova.origem)
        --quantos;
    if (quantos == capacidade) {
        primeiro = (primeiro + 1) % capacidade;
        --quantos;
    }
    candidatos[(primeiro + quantos) % capacidade] = nova;
    ++quantos;
    atrasadasSeguidas = nova.origem > candidatos[primeiro].origem + perdaEvidente ? atrasadasSeguidas + 1 : 0;
    const std::int64_t anterior = ultimas[(observadas + ultimas.size() - 1) % ultimas.size()];
    ultimas[observadas++ % ultimas.size()] = nova.agora;
    // After a loss only the turns of the late row count: the oldest of them is
    // the one written over next.
    const std::int64_t desde = atrasadasSeguidas >= ultimas.size() ? ultimas[observadas % ultimas.size()]
                                                                    : nova.agora - janela;
    while (candidatos[primeiro].agora < desde) {
        primeiro = (primeiro + 1) % capacidade;
        --quantos;
    }
    const double menor = candidatos[primeiro].origem;
    // An earlier turn or a plain loss is taken at once.
    if (observadas == 1 || menor <= origem || atrasadasSeguidas >= ultimas.size())
        origem = menor;
    else
        origem = std::min(menor, origem + static_cast<double>(nova.agora - anterior) * derivaMaxima);
}

double MapaQuadros::quadroDe(Cronometro::time_point momento) const
{
    return (static_cast<double>(nanossegundos(momento)) - origem) * quadrosPorNanossegundo;
}

MapaQuadros::Cronometro::time_point MapaQuadros::momentoDe(std::int64_t quadro) const
{
    const double nanos = origem + static_cast<double>(quadro) / quadrosPorNanossegundo;
    return Cronometro::time_point(std::chrono::nanoseconds(std::llround(nanos)));
}

double MapaQuadros::taxa() const
{
    return quadrosPorNanossegundo * 1e9;
}
