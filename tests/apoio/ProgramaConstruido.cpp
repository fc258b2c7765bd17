// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/ProgramaConstruido.h"

#include "apoio/PastaTemporaria.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Copies the files of one folder that match the filters into another, failing the test when none
// match or a copy fails; copiarProgramaConstruido applies it to the folder of the build.
void copiar(const QString& origem, const QString& destino, const QStringList& filtros)
{
    QDir().mkpath(destino);
    const QDir pastaOrigem(origem);
    const QStringList arquivos = pastaOrigem.entryList(filtros, QDir::Files);
    ASSERT_FALSE(arquivos.isEmpty()) << origem.toStdString();
    // QFile::copy does not overwrite, so a name already in destino fails the test.
    for (const QString& arquivo : arquivos)
        ASSERT_TRUE(QFile::copy(pastaOrigem.filePath(arquivo), QDir(destino).filePath(arquivo)));
}

}  // namespace

void copiarProgramaConstruido(const PastaTemporaria& pasta, bool banners)
{
    const QString construido = QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA);
    copiar(construido, pasta.pasta(), {QStringLiteral("*.idm"), QStringLiteral("*.dat")});
    // A failed ASSERT returns from copiar alone, so the banners are still tried after it.
    if (banners)
        copiar(construido + QStringLiteral("/Banner"), pasta.caminho(QStringLiteral("Banner")),
               {QStringLiteral("*.swf")});
}
