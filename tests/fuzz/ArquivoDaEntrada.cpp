// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArquivoDaEntrada.h"

#include <QFile>
#include <QTemporaryDir>

// Each call overwrites the same file, so a returned path holds the latest input only. The folder
// lasts until the process ends, and a failed or short write traps.
QString arquivoDaEntrada(const std::uint8_t* dados, std::size_t tamanho)
{
    static const QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("entrada"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || arquivo.write(reinterpret_cast<const char*>(dados), qint64(tamanho)) != qint64(tamanho))
        __builtin_trap();
    return caminho;
}
