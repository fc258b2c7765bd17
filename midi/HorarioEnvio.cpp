#include "midi/HorarioEnvio.h"

namespace {

// The deadline of the tick whose handler runs on this thread, if one does.
thread_local std::optional<HorarioEnvio::Cronometro::time_point> prazoEmCurso;

}  // namespace

HorarioEnvio::Pulso::Pulso(Cronometro::time_point prazo) : anterior(prazoEmCurso)
{
    prazoEmCurso = prazo;
}

HorarioEnvio::Pulso::~Pulso()
{
    prazoEmCurso = anterior;
}

HorarioEnvio::Cronometro::time_point HorarioEnvio::agora()
{
    return prazoEmCurso.value_or(Cronometro::now()) + latencia;
}
