// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// The program's own pictures come rendered for device pixel ratios 1 and 2.
// On a screen above 1 the ratio-2 pictures are used: their devicePixelRatio
// keeps them at their size in the window's pixels, so the layout, the window's
// shape and the controls' areas stay as they are and only the drawing gains
// detail.

// 2 when any screen has a device pixel ratio above 1, else 1.
int razaoFiguras();
// The picture :/arte/<nome>.png, or its ratio-2 rendering <nome>@2x.png.
QImage figuraPrograma(const QString& nome);
// The window face of the active language at the same ratio: the program's own
// ratio-2 rendering of that very face when it carries one, else the face as
// the language file gives it.
QImage faceEscalada(const QImage& face);
