// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes one complete grey or colour JPEG (JFIF) image held in memory into 32-bit
// pixels. Returns a null image for anything else (CMYK pictures included): bytes that are not a JPEG, a truncated or damaged one (libjpeg's
// corrupt-data warnings count as damage), or a picture whose pixels would take
// more than limiteBytesImagem.
QImage decodificarJpeg(QByteArrayView dados);

constexpr qint64 limiteBytesImagem = 256LL * 1024 * 1024;
