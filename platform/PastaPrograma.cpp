#include "platform/PastaPrograma.h"

#include <QFileInfo>

namespace {

QString& caminhoExecutavel()
{
    // /proc/self/exe works before the application object exists, which the
    // language scan at start-up needs.
    static QString caminho = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return caminho;
}

}  // namespace

QString PastaPrograma::executavel()
{
    return caminhoExecutavel();
}

QString PastaPrograma::pasta()
{
    return QFileInfo(caminhoExecutavel()).absolutePath() + QLatin1Char('/');
}

void PastaPrograma::definirExecutavel(const QString& caminho)
{
    caminhoExecutavel() = QFileInfo(caminho).absoluteFilePath();
}
