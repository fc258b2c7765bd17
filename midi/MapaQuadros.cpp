// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MapaQuadros.h"

#include <cmath>

namespace {

// Long enough to hold many turns that came on time, short enough that a
// stream that drifts is followed.
constexpr std::chrono::seconds janela{1};
// The shortest buffer an audio server gives (JACK's), which makes the most
// turns a window can hold.
constexpr double menorBuffer = 16;
// A whole row of turns this much later than the earliest origin is no jitter:
// the stream lost that time. A row of 16 turns takes less than a tenth of a
// second even at 256-frame buffers.
constexpr double perdaEvidente = 2'000'000;
constexpr std::size_t seguidasParaPerda = 16;

std::int64_t nanossegundos(MapaQuadros::Cronometro::time_point momento)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(momento.time_since_epoch()).count();
}

}  // namespace

MapaQuadros::MapaQuadros(double taxa)
    : quadrosPorNanossegundo(taxa / 1e9),
      piso({janela, static_cast<std::size_t>(std::ceil(taxa / menorBuffer * janela.count())) + 1, perdaEvidente,
            seguidasParaPerda})
{
}

void MapaQuadros::observar(Cronometro::time_point agora, std::int64_t quadro)
{
    const std::int64_t momento = nanossegundos(agora);
    piso.observar(momento, static_cast<double>(momento) - static_cast<double>(quadro) / quadrosPorNanossegundo);
}

double MapaQuadros::quadroDe(Cronometro::time_point momento) const
{
    return (static_cast<double>(nanossegundos(momento)) - piso.origem()) * quadrosPorNanossegundo;
}

MapaQuadros::Cronometro::time_point MapaQuadros::momentoDe(std::int64_t quadro) const
{
    const double nanos = piso.origem() + static_cast<double>(quadro) / quadrosPorNanossegundo;
    return Cronometro::time_point(std::chrono::nanoseconds(std::llround(nanos)));
}

double MapaQuadros::taxa() const
{
    return quadrosPorNanossegundo * 1e9;
}
