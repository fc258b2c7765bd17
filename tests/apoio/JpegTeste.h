// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>

// A real JPEG file's bytes: a picture of the given size in one colour.
QByteArray jpegDeTeste(int largura, int altura, const QColor& cor = QColor(200, 40, 40));
