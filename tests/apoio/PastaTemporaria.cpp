// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/PastaTemporaria.h"

#include "platform/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Names a path inside the temporary folder as the executable, without creating that file, and then
// resolves, writes and reads files by names relative to the folder.
PastaTemporaria::PastaTemporaria()
{
    PastaPrograma::definirExecutavel(dir.filePath(QStringLiteral("metronomo")));
}

QString PastaTemporaria::caminho(const QString& nome) const
{
    return dir.filePath(nome);
}

QString PastaTemporaria::pasta() const
{
    // Ends in a slash, so a file name can be appended directly.
    return dir.path() + QLatin1Char('/');
}

QString PastaTemporaria::escrever(const QString& nome, const QByteArray& conteudo) const
{
    const QString caminhoArquivo = caminho(nome);
    // nome may hold subfolders, which opening the file would not create.
    QDir().mkpath(QFileInfo(caminhoArquivo).absolutePath());
    QFile arquivo(caminhoArquivo);
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminhoArquivo.toStdString();
    arquivo.write(conteudo);
    return caminhoArquivo;
}

QByteArray PastaTemporaria::ler(const QString& nome) const
{
    QFile arquivo(caminho(nome));
    // A file that cannot be opened reads as empty bytes, just like an empty file.
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return arquivo.readAll();
}
