// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes conteudo beside the file at caminho and renames it over the file, so
// that a failure midway leaves the previous file whole; the folder is made
// first, since the user's configuration folder may not exist before the first
// save. False when it could not be written.
bool gravarAtomicamente(const QString& caminho, const QByteArray& conteudo);
