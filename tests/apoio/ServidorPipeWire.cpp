// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/ServidorPipeWire.h"

#include "apoio/EncerrarProcesso.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// Starts a private session bus, pipewire, wireplumber and pipewire-pulse in that order, then has
// pactl make a null sink the default. The steps of iniciar share ambiente, which gathers the
// folders and the bus address before the daemons start. A failed step leaves its reason in erro,
// which ativo and falha read. The test process's own PULSE_SERVER is set only after full success.
const QString sink = QStringLiteral("nulo");

// Looks for the file every 50 ms and gives up when limiteMs has passed or dono is no longer in the
// Running state.
bool esperarArquivo(const QString& caminho, const QProcess& dono, int limiteMs)
{
    QElapsedTimer espera;
    espera.start();
    while (!QFileInfo::exists(caminho)) {
        if (espera.elapsed() > limiteMs || dono.state() != QProcess::Running)
            return false;
        QThread::msleep(50);
    }
    return true;
}

}  // namespace

ServidorPipeWire::ServidorPipeWire()
{
    // A failed start throws nothing; the caller learns of it from ativo and falha.
    if (iniciar())
        qputenv("PULSE_SERVER", endereco().toUtf8());
}

ServidorPipeWire::~ServidorPipeWire()
{
    // Asked before the processes are ended, since ativo depends on pipewirePulse still running.
    if (ativo())
        qunsetenv("PULSE_SERVER");
    // The clients before their server, the bus last.
    encerrarProcesso(pipewirePulse);
    encerrarProcesso(wireplumber);
    encerrarProcesso(pipewire);
    encerrarProcesso(barramento);
}

bool ServidorPipeWire::iniciar()
{
    if (!pasta.isValid()) {
        erro = QStringLiteral("no temporary folder");
        return false;
    }
    ambiente = QProcessEnvironment::systemEnvironment();
    const QString execucao = pasta.filePath(QStringLiteral("run"));
    QDir().mkpath(execucao);
    // The XDG base directory specification wants the runtime folder open to its owner alone
    // (0700).
    QFile::setPermissions(execucao, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao);
    for (const QString& variavel : {QStringLiteral("XDG_STATE_HOME"), QStringLiteral("XDG_CONFIG_HOME")}) {
        // XDG_CONFIG_HOME becomes the folder xdg_config_home, a name the path of the PipeWire
        // settings below repeats and must match.
        const QString caminho = pasta.filePath(variavel.toLower());
        QDir().mkpath(caminho);
        ambiente.insert(variavel, caminho);
    }
    // A desktop's graph runs in cycles of 1024 frames unless a client asks
    // for less; held there, every stream is taken 21 ms at a time.
    const QString ajustes = pasta.filePath(QStringLiteral("xdg_config_home/pipewire/pipewire.conf.d"));
    QDir().mkpath(ajustes);
    // The minimum quantum equals the quantum, so a client asking for a shorter cycle does not get
    // one.
    QFile ciclo(ajustes + QStringLiteral("/ciclo.conf"));
    if (!ciclo.open(QIODevice::WriteOnly)
        || ciclo.write("context.properties = {\n    default.clock.quantum = 1024\n"
                       "    default.clock.min-quantum = 1024\n}\n")
               < 0) {
        erro = QStringLiteral("could not write PipeWire's settings");
        return false;
    }
    // Flushes the settings before pipewire starts and reads them.
    ciclo.close();
    // Values inherited from the user's session could lead the programs started here to servers
    // outside the temporary folder.
    ambiente.remove(QStringLiteral("PULSE_SERVER"));
    ambiente.remove(QStringLiteral("PIPEWIRE_REMOTE"));
    // The bus comes first because its address must be in ambiente when iniciarDaemon copies that
    // into a process.
    if (!iniciarBarramento() || !iniciarDaemon(pipewire, QStringLiteral("pipewire")))
        return false;
    // A started process may not be listening yet, and the two daemons below connect through this
    // socket.
    if (!esperarArquivo(execucao + QStringLiteral("/pipewire-0"), pipewire, 10000)) {
        erro = QStringLiteral("pipewire did not open its socket: ") + ultimaLinha(QStringLiteral("pipewire"));
        return false;
    }
    if (!iniciarDaemon(wireplumber, QStringLiteral("wireplumber"))
        || !iniciarDaemon(pipewirePulse, QStringLiteral("pipewire-pulse")))
        return false;
    // Repeated while pipewire-pulse comes up; a successful answer shows that it serves clients.
    if (!pactl({QStringLiteral("info")}, 20000)) {
        erro = QStringLiteral("pipewire-pulse did not answer: ") + ultimaLinha(QStringLiteral("pipewire-pulse"));
        return false;
    }
    // wireplumber takes the new default a moment after pactl sets it.
    if (!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=") + sink,
                QStringLiteral("rate=48000")},
               10000)
        || !pactl({QStringLiteral("set-default-sink"), sink}, 10000)
        || !pactl({QStringLiteral("get-default-sink")}, 10000, sink.toUtf8())) {
        erro = QStringLiteral("pipewire-pulse would not make a null sink the default sink: ")
               + ultimaLinha(QStringLiteral("pipewire-pulse"));
        return false;
    }
    return true;
}

bool ServidorPipeWire::iniciarBarramento()
{
    // wireplumber and pipewire-pulse look for a session bus; a private one,
    // kept in the foreground so that it ends with this object.
    barramento.setStandardErrorFile(pasta.filePath(QStringLiteral("dbus-daemon.log")));
    barramento.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                      QStringLiteral("--address=unix:path=") + pasta.filePath(QStringLiteral("bus"))});
    if (!barramento.waitForStarted(5000)) {
        erro = QStringLiteral("dbus-daemon did not start (is it installed?)");
        return false;
    }
    // Output can arrive in pieces, so this waits up to 10 s at a time for more until a whole line
    // is there. A time-out or the end of the process also leaves the loop.
    while (!barramento.canReadLine() && barramento.waitForReadyRead(10000)) {
    }
    // The bus's address; this local hides the method endereco, which gives the pulse server's.
    const QString endereco = QString::fromUtf8(barramento.readLine().trimmed());
    if (endereco.isEmpty()) {
        erro = QStringLiteral("dbus-daemon gave no address: ") + ultimaLinha(QStringLiteral("dbus-daemon"));
        return false;
    }
    ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), endereco);
    return true;
}

bool ServidorPipeWire::iniciarDaemon(QProcess& processo, const QString& programa)
{
    processo.setProcessEnvironment(ambiente);
    // Discarded rather than piped, as nobody reads it.
    processo.setStandardOutputFile(QProcess::nullDevice());
    // ultimaLinha finds the log by this same name, the program's plus .log.
    processo.setStandardErrorFile(pasta.filePath(programa + QStringLiteral(".log")));
    processo.start(programa, {});
    if (processo.waitForStarted(5000))
        return true;
    erro = programa + QStringLiteral(" did not start (is it installed?)");
    return false;
}

bool ServidorPipeWire::pactl(const QStringList& argumentos, int limiteMs, const QByteArray& esperado)
{
    // PULSE_SERVER goes into a copy, so the environment given to the daemons stays without it.
    QProcessEnvironment cliente = ambiente;
    cliente.insert(QStringLiteral("PULSE_SERVER"), endereco());
    QElapsedTimer espera;
    espera.start();
    // Tries at least once. The limit is checked between attempts, so the call can outlast it: with
    // 10000 ms, an attempt begun at 9900 ms may wait 5 s more and end near 15 s.
    do {
        QProcess processo;
        processo.setProcessEnvironment(cliente);
        processo.setStandardErrorFile(QProcess::nullDevice());
        processo.start(QStringLiteral("pactl"), argumentos);
        // The output is trimmed because pactl ends it with a newline, which esperado does not
        // have.
        if (processo.waitForFinished(5000) && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0
            && (esperado.isEmpty() || processo.readAllStandardOutput().trimmed() == esperado))
            return true;
        QThread::msleep(100);
    } while (espera.elapsed() < limiteMs && pipewirePulse.state() == QProcess::Running);
    return false;
}

QString ServidorPipeWire::ultimaLinha(const QString& programa) const
{
    QFile registro(pasta.filePath(programa + QStringLiteral(".log")));
    if (!registro.open(QIODevice::ReadOnly))
        return QStringLiteral("(nothing logged)");
    // Splitting an empty log still gives one empty element, so last() is valid and the check below
    // catches it.
    const QList<QByteArray> linhas = registro.readAll().trimmed().split('\n');
    return linhas.last().isEmpty() ? QStringLiteral("(nothing logged)") : QString::fromUtf8(linhas.last());
}

bool ServidorPipeWire::ativo() const
{
    // erro is never cleared after a failed start, so the server then stays inactive even if
    // pipewire-pulse runs.
    return erro.isEmpty() && pipewirePulse.state() == QProcess::Running;
}

QString ServidorPipeWire::endereco() const
{
    // pipewire-pulse opens pulse/native under XDG_RUNTIME_DIR, which iniciar sets to the folder
    // run.
    return QStringLiteral("unix:") + pasta.filePath(QStringLiteral("run/pulse/native"));
}

QString ServidorPipeWire::monitor() const
{
    // The PulseAudio protocol names a sink's monitor source this way, here nulo.monitor; recording
    // from it gives what is played to the sink.
    return sink + QStringLiteral(".monitor");
}

qint64 ServidorPipeWire::processo() const
{
    return pipewirePulse.processId();
}

QString ServidorPipeWire::falha() const
{
    if (ativo())
        return {};
    // Inactive with no error kept means that the start succeeded and pipewire-pulse ended later.
    return erro.isEmpty() ? QStringLiteral("pipewire-pulse stopped") : erro;
}
