// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The movie filme (uncompressed or zlib-compressed) with one more tag before
// its end tag, written back uncompressed with its length fixed.
QByteArray filmeComTag(const QByteArray& filme, int codigo, const QByteArray& corpo);

// A frame's script that does nothing: the runtime plays the movie as before,
// but the strip cannot draw it itself.
QByteArray filmeComScriptVazio(const QByteArray& filme);
