// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether Qt can reach a graphical display: an X11 or Wayland session, or a
// platform chosen explicitly with QT_QPA_PLATFORM (offscreen, vnc, ...).
bool haExibicaoGrafica();

// What the program prints instead of starting when there is no display.
QString mensagemSemExibicao(const QString& programa);
