// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Andamento.h"
#include "engine/Compassos.h"
#include "settings/EstadoMusico.h"

#include <cstddef>

// What every musician's state the program reads must hold, from the state
// file or from a preset: a tempo in range, a known signature, and a pattern
// of its own length for every signature.
inline bool estadoValido(const EstadoMusico& estado)
{
    if (estado.tempo < tempoMinimo || estado.tempo > tempoMaximo)
        return false;
    if (estado.compasso < 0 || estado.compasso >= static_cast<int>(compassos.size()))
        return false;
    for (std::size_t i = 0; i < compassos.size(); ++i) {
        if (estado.acentos[i].batidas() != compassos[i].batidas)
            return false;
    }
    return true;
}
