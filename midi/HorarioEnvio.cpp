// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/HorarioEnvio.h"

namespace {

// The deadline of the tick whose handler runs on this thread, if one does.
thread_local std::optional<HorarioEnvio::Cronometro::time_point> prazoAtual;

}  // namespace

HorarioEnvio::Pulso::Pulso(Cronometro::time_point prazo) : anterior(prazoAtual)
{
    prazoAtual = prazo;
}

HorarioEnvio::Pulso::~Pulso()
{
    prazoAtual = anterior;
}

std::optional<HorarioEnvio::Cronometro::time_point> HorarioEnvio::prazoEmCurso()
{
    return prazoAtual;
}

HorarioEnvio::Cronometro::time_point HorarioEnvio::agora()
{
    return prazoAtual.value_or(Cronometro::now());
}
