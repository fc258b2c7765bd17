// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/ServidorSom.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A PipeWire server of the caller's own serving the PulseAudio protocol, with a
// null sink (48 kHz) as its default sink and the graph in cycles of 1024 frames: a session bus, pipewire, wireplumber
// and pipewire-pulse, their runtime, state and configuration folders all in a
// temporary folder, so nothing of the user's session is touched.
class ServidorPipeWire : public ServidorSom {
public:
    ServidorPipeWire();
    ~ServidorPipeWire() override;
    ServidorPipeWire(const ServidorPipeWire&) = delete;
    ServidorPipeWire& operator=(const ServidorPipeWire&) = delete;

    // True once the null sink is the default sink of the pulse server.
    bool ativo() const override;
    QString endereco() const override;
    QString monitor() const override;
    // pipewire-pulse, which takes the clients' streams to the graph.
    qint64 processo() const override;
    // Which step failed and what the failing program said; empty when active.
    QString falha() const override;

private:
    bool iniciar();
    bool iniciarBarramento();
    bool iniciarDaemon(QProcess& processo, const QString& programa);
    // Runs pactl against the pulse server until it succeeds and, when one is
    // given, prints esperado, or limiteMs pass; true when it did.
    bool pactl(const QStringList& argumentos, int limiteMs, const QByteArray& esperado = {});
    QString ultimaLinha(const QString& programa) const;

    QTemporaryDir pasta;
    QProcessEnvironment ambiente;
    QProcess barramento;
    QProcess pipewire;
    QProcess wireplumber;
    QProcess pipewirePulse;
    QString erro;
};
