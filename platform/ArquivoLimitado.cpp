#include "platform/ArquivoLimitado.h"

namespace arquivoLimitado {

bool abrir(QFile& arquivo, qint64 limite)
{
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    // Checked on the opened file, so a file swapped after the check cannot slip through.
    if (arquivo.isSequential() || arquivo.size() > limite) {
        arquivo.close();
        return false;
    }
    return true;
}

}  // namespace arquivoLimitado
