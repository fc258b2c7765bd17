#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A PipeWire server of the caller's own serving the PulseAudio protocol, with a
// null sink (48 kHz) as its default sink: a session bus, pipewire, wireplumber
// and pipewire-pulse, their runtime, state and configuration folders all in a
// temporary folder, so nothing of the user's session is touched.
class ServidorPipeWire {
public:
    ServidorPipeWire();
    ~ServidorPipeWire();
    ServidorPipeWire(const ServidorPipeWire&) = delete;
    ServidorPipeWire& operator=(const ServidorPipeWire&) = delete;

    // True once the null sink is the default sink of the pulse server.
    bool ativo() const;
    // The pulse server's address, as PULSE_SERVER takes it.
    QString endereco() const;
    // The source that records what the null sink plays.
    QString monitor() const;
    // Which step failed and what the failing program said; empty when active.
    QString falha() const;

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
