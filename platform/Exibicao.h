// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether Qt can reach a graphical display: an X11 or Wayland session, or a
// platform chosen explicitly (offscreen, vnc, ...) with QT_QPA_PLATFORM or,
// when plataformaEscolhida, on the command line.
bool haExibicaoGrafica(bool plataformaEscolhida);

// What the program prints instead of starting when there is no display.
QString mensagemSemExibicao(const QString& programa);
