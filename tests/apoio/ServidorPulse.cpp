// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/ServidorPulse.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

// Runs a pulseaudio process for the test and points PULSE_SERVER at it. The constructor writes the
// server's script into a temporary folder, starts the process with its home and runtime folders
// there too, and asks it for its info through pactl until it answers. The outcome stays in pronto,
// which decides whether the variable is set and later cleared, and whether falha returns the
// server's log. The script and endereco() both name the socket "native" in that folder, so the two
// have to change together.
const QString sink = QStringLiteral("metronomo_teste");

// Asks the server who it is, as any client would.
bool responde(const QString& endereco)
{
    ProcessoFilho pactl(QStringLiteral("pactl"), {QStringLiteral("--server=") + endereco, QStringLiteral("info")});
    return pactl.terminouBem(5000);
}

}  // namespace

ServidorPulse::ServidorPulse()
{
    const QString configuracao = pasta.filePath(QStringLiteral("servidor.pa"));
    QFile script(configuracao);
    // Without a script no process is started: pulseaudio stays null, pronto stays false and
    // processo() returns 0.
    if (!script.open(QIODevice::WriteOnly))
        return;
    // Anonymous clients: the server keeps its cookie in its own home, where no client looks.
    script.write(QStringLiteral("load-module module-null-sink sink_name=%1 rate=%2 channels=2 format=float32le\n"
                                "load-module module-native-protocol-unix socket=%3 auth-anonymous=1\n")
                     .arg(sink)
                     .arg(taxa)
                     .arg(pasta.filePath(QStringLiteral("native")))
                     .toUtf8());
    script.close();

    // The server keeps its cookie, pid file and runtime files under these.
    const QString casa = pasta.filePath(QStringLiteral("casa"));
    const QString execucao = pasta.filePath(QStringLiteral("execucao"));
    QDir().mkpath(casa);
    QDir().mkpath(execucao);
    // The XDG rules want the runtime folder open to its owner alone, so the mode is set here
    // whatever the umask left.
    QFile::setPermissions(execucao, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // As root it starts only with --system=no, and warns.
    pulseaudio = std::make_unique<ProcessoFilho>(
        QStringLiteral("pulseaudio"),
        QStringList{QStringLiteral("-n"), QStringLiteral("-F"), configuracao, QStringLiteral("--system=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--disallow-exit"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("--log-target=file:") + pasta.filePath(QStringLiteral("pulseaudio.log"))},
        QStringList{QStringLiteral("HOME=") + casa, QStringLiteral("XDG_RUNTIME_DIR=") + execucao,
                    QStringLiteral("XDG_CONFIG_HOME=") + casa + QStringLiteral("/.config")});
    QElapsedTimer espera;
    espera.start();
    // The probe comes first, so at least one is made and an answer counts even when it arrives
    // late. A server that has already exited ends the wait without using up the 30 seconds.
    while (!(pronto = responde(endereco())) && espera.elapsed() < 30000 && pulseaudio->rodando())
        QThread::msleep(50);
    if (pronto)
        qputenv("PULSE_SERVER", endereco().toUtf8());
}

ServidorPulse::~ServidorPulse()
{
    // Cleared only if the constructor set it, so after a failed start a value from outside stays
    // as it was.
    if (pronto)
        qunsetenv("PULSE_SERVER");
}

bool ServidorPulse::ativo() const
{
    return pronto;
}

QByteArray ServidorPulse::registro() const
{
    // A log that cannot be opened, as when the server was never started, reads as empty.
    QFile log(pasta.filePath(QStringLiteral("pulseaudio.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QString ServidorPulse::endereco() const
{
    return QStringLiteral("unix:") + pasta.filePath(QStringLiteral("native"));
}

QString ServidorPulse::monitor() const
{
    return sink + QStringLiteral(".monitor");
}

QString ServidorPulse::falha() const
{
    return pronto ? QString() : QStringLiteral("pulseaudio did not start:\n") + QString::fromUtf8(registro());
}

qint64 ServidorPulse::processo() const
{
    return pulseaudio ? pulseaudio->processo() : 0;
}
