#include "apoio/ServidorJack.h"

#include "apoio/EncerrarProcesso.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>
#include <jack/jack.h>

namespace {

bool aceitaClientes(const QByteArray& nome)
{
    jack_status_t estado;
    jack_client_t* sonda = jack_client_open(
        "sonda", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &estado,
        nome.constData());
    if (!sonda)
        return false;
    jack_client_close(sonda);
    return true;
}

}  // namespace

ServidorJack::ServidorJack()
    : nome(QStringLiteral("metronomo-teste-%1").arg(QCoreApplication::applicationPid()))
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Without this jackd would ask the desktop's audio server for a sound card.
    ambiente.insert(QStringLiteral("JACK_NO_AUDIO_RESERVATION"), QStringLiteral("1"));
    jackd.setProcessEnvironment(ambiente);
    jackd.setStandardOutputFile(QProcess::nullDevice());
    jackd.setStandardErrorFile(QProcess::nullDevice());
    // A long client time-out: on a busy machine the default half second makes
    // the server turn clients away.
    jackd.start(QStringLiteral("jackd"),
                {QStringLiteral("-n"), nome, QStringLiteral("-t"), QStringLiteral("5000"),
                 QStringLiteral("-d"), QStringLiteral("dummy"), QStringLiteral("-r"),
                 QStringLiteral("48000"), QStringLiteral("-p"), QStringLiteral("256")});
    if (!jackd.waitForStarted(5000))
        return;
    QElapsedTimer espera;
    espera.start();
    while (!(pronto = aceitaClientes(nome.toUtf8())) && espera.elapsed() < 30000
           && jackd.state() == QProcess::Running)
        QThread::msleep(50);
    if (pronto)
        qputenv("JACK_DEFAULT_SERVER", nome.toUtf8());
}

ServidorJack::~ServidorJack()
{
    qunsetenv("JACK_DEFAULT_SERVER");
    if (jackd.state() == QProcess::NotRunning)
        return;
    encerrarProcesso(jackd);
    // The server leaves the semaphores of clients still connected at its end
    // (the process's MIDI output lives on); they carry its name.
    QDir memoria(QStringLiteral("/dev/shm"));
    for (const QString& resto : memoria.entryList({QStringLiteral("jack*_") + nome + QStringLiteral("_*")},
                                                  QDir::System | QDir::Files))
        memoria.remove(resto);
}

bool ServidorJack::ativo() const
{
    return pronto;
}
