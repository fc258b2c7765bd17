// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Whether dados hold a whole Flash movie: a known signature and exactly the
// length its header declares (after inflating a zlib-compressed body). The
// runtime would play a cut-off file as far as it goes, so this is checked first.
bool filmeSwfIntegro(const QByteArray& dados);
