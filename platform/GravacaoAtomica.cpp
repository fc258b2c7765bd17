// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GravacaoAtomica.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool gravarAtomicamente(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile gravacao(caminho);
    // Unbuffered, so a short write shows in write()'s result instead of being
    // lost in a buffered flush.
    return gravacao.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && gravacao.write(conteudo) == conteudo.size()
           && gravacao.commit();
}
