// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Acentos.h"
#include "engine/Andamento.h"
#include "engine/Compassos.h"
#include "engine/Lacuna.h"
#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"
#include "engine/Treinador.h"

#include <QString>

#include <array>

// Everything the musician sets beyond the settings file, as it comes back at
// the next start. A fresh one is the metronome as it first starts.
struct EstadoMusico {
    EstadoMusico();

    static constexpr int tempoPadrao = 135;

    int tempo = tempoPadrao;
    // Its place in the list of signatures.
    int compasso = indiceCompassoPadrao;
    // Each signature's own, by its place in the list.
    std::array<Acentos, compassos.size()> acentos;
    Subdivisao subdivisao;
    Sonoridade sonoridade;
    // Bars of count-in.
    int contagem = 0;
    Treinador treinador;
    Lacuna lacuna;
    // The name of the setlist's preset last recalled or saved, empty for none.
    QString preset;

    bool operator==(const EstadoMusico&) const = default;
};
