// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/SemServidorSom.h"

#include <QCoreApplication>
#include <QFile>

// Points the PulseAudio, JACK and ALSA variables at a socket path in its own folder, a server name
// made from the process id and an empty file, and keeps the former values for the destructor to
// restore.
SemServidorSom::SemServidorSom()
{
    // An ALSA configuration with no device in it: not even "default" exists.
    const QString configuracaoAlsa = pasta.filePath(QStringLiteral("alsa.conf"));
    QFile vazia(configuracaoAlsa);
    // Opening for writing is enough to create the empty file.
    vazia.open(QIODevice::WriteOnly);
    const QList<std::pair<const char*, QByteArray>> novos = {
        {"PULSE_SERVER", "unix:" + pasta.filePath(QStringLiteral("nenhum-pulse")).toUtf8()},
        {"JACK_DEFAULT_SERVER", "nenhum-" + QByteArray::number(QCoreApplication::applicationPid())},
        {"ALSA_CONFIG_PATH", configuracaoAlsa.toUtf8()},
    };
    for (const auto& [nome, valor] : novos) {
        anteriores.append({nome, qEnvironmentVariableIsSet(nome) ? qgetenv(nome) : QByteArray()});
        qputenv(nome, valor);
    }
}

SemServidorSom::~SemServidorSom()
{
    for (const auto& [nome, valor] : anteriores) {
        // Null means the variable was unset; putting back an empty value would leave it defined.
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }
}
