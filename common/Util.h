// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Decimal text of an integer: "-" for negatives, no grouping, no padding.
QString inteiroParaTexto(int valor);

// Chooses between the two volume-control programs of the sound-card wizard:
// true when the desktop's preferred mixer (pavucontrol) is installed.
bool windowsVistaOuPosterior();
