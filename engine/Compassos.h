// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// The eight time signatures the metronome offers, in the order the list shows them.
struct Compasso {
    const char* texto;
    int batidas;
    int unidade;
};

inline constexpr std::array<Compasso, 8> compassos = {{{"2/4", 2, 4},
                                                       {"3/4", 3, 4},
                                                       {"4/4", 4, 4},
                                                       {"6/4", 6, 4},
                                                       {"3/8", 3, 8},
                                                       {"6/8", 6, 8},
                                                       {"9/8", 9, 8},
                                                       {"12/8", 12, 8}}};

// The item of "4/4", the signature of a fresh start.
inline constexpr int indiceCompassoPadrao = 2;

// The position of the signature written as the list shows it ("6/8"), or -1.
int indiceCompasso(QStringView texto);
// Every signature as the list shows it, joined by ", ": what a signature may be.
QString textosCompassos();
// The ticks of a beat of that note value: 24 for an eighth, 48 for a quarter.
int pulsosPorBatidaDe(int unidade);
