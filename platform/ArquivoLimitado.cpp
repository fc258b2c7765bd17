// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ArquivoLimitado.h"

#include <QFileInfo>

namespace arquivoLimitado {

bool abrir(QFile& arquivo, qint64 limite)
{
    // Opening a named pipe would wait for a writer, holding the window up.
    if (!QFileInfo(arquivo.fileName()).isFile() || !arquivo.open(QIODevice::ReadOnly))
        return false;
    // Checked on the opened file, so a file swapped after the check cannot slip through.
    if (arquivo.isSequential() || arquivo.size() > limite) {
        arquivo.close();
        return false;
    }
    return true;
}

}  // namespace arquivoLimitado
