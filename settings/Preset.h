// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/EstadoMusico.h"

#include <QString>

// A preset of the setlist: the musician's whole state under a name.
struct Preset {
    QString nome;
    // Its own preset's name stays empty.
    EstadoMusico estado;

    bool operator==(const Preset&) const = default;
};

// The longest name, in characters (Unicode code points).
inline constexpr int tamanhoMaximoNome = 64;

// What keeps a text from being a preset's name.
enum class ProblemaNome { nenhum, vazio, longo, controle };

// Empty or only spaces, longer than tamanhoMaximoNome, or holding control
// characters, line breaks or broken UTF-16.
ProblemaNome problemaNome(const QString& nome);
