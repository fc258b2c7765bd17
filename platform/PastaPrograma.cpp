// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

QString& caminhoExecutavel()
{
    // /proc/self/exe works before the application object exists, which the
    // language scan at start-up needs.
    static QString caminho = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return caminho;
}

const QString nomeBanners = QStringLiteral("Banner");

QString pastaDoUsuario(QStandardPaths::StandardLocation local)
{
    return QStandardPaths::writableLocation(local) + QStringLiteral("/metronomo/");
}

// Copies the shipped banners into a new folder beside the destination and
// renames it into place, so an interrupted copy never leaves a half-seeded
// folder that later runs would take as complete.
bool semearBanners(const QString& origem, const QString& destino)
{
    const QString pai = QFileInfo(QDir::cleanPath(destino)).absolutePath();
    if (!QDir().mkpath(pai))
        return false;
    QTemporaryDir nova(pai + QStringLiteral("/.Banner-XXXXXX"));
    if (!nova.isValid())
        return false;
    for (const QFileInfo& arquivo : QDir(origem).entryInfoList(QDir::Files))
        if (!QFile::copy(arquivo.filePath(), nova.filePath(arquivo.fileName())))
            return false;
    const QByteArray de = QFile::encodeName(nova.path());
    const QByteArray para = QFile::encodeName(QDir::cleanPath(destino));
    if (::rename(de.constData(), para.constData()) != 0)
        return false;
    nova.setAutoRemove(false);
    return true;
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

bool PastaPrograma::portatil()
{
    // access() also answers for a read-only mount, where root's writes fail too.
    return ::access(QFile::encodeName(pasta()).constData(), W_OK) == 0;
}

QString PastaPrograma::pastaConfiguracao()
{
    return portatil() ? pasta() : pastaDoUsuario(QStandardPaths::GenericConfigLocation);
}

QString PastaPrograma::pastaBanners()
{
    const QString enviada = pasta() + nomeBanners + QLatin1Char('/');
    if (portatil())
        return enviada;
    const QString doUsuario = pastaDoUsuario(QStandardPaths::GenericDataLocation) + nomeBanners + QLatin1Char('/');
    if (QFileInfo(doUsuario).isDir() || semearBanners(enviada, doUsuario))
        return doUsuario;
    return enviada;
}
