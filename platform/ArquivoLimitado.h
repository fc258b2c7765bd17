// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>

// Settings files are small; anything much larger is not one of ours, and
// reading it whole could take the machine's memory.
namespace arquivoLimitado {

constexpr qint64 limitePadrao = 1024 * 1024;

// Opens arquivo for reading when it is a regular file of at most limite
// bytes. Larger files, pipes and devices are refused like a missing file.
bool abrir(QFile& arquivo, qint64 limite = limitePadrao);

}  // namespace arquivoLimitado
