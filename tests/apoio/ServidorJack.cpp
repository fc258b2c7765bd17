// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/ServidorJack.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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

ServidorJack::ServidorJack(Ciclos ciclos)
    : nome(QStringLiteral("metronomo-teste-%1").arg(QCoreApplication::applicationPid()))
{
    // A long client time-out: on a busy machine the default half second makes
    // the server turn clients away. Synchronous: a cycle waits for every client
    // to finish the previous one; otherwise a client slowed down (a loaded
    // machine, a sanitizer) clears its output buffer for the next cycle while
    // the recorder is still reading it, and messages vanish. Without
    // JACK_NO_AUDIO_RESERVATION jackd would ask the desktop's audio server for
    // a sound card.
    QStringList argumentos{QStringLiteral("-n"), nome, QStringLiteral("-t"), QStringLiteral("5000"),
                           QStringLiteral("-d"), QStringLiteral("dummy"), QStringLiteral("-r"), QStringLiteral("48000"),
                           QStringLiteral("-p"), QStringLiteral("256")};
    if (ciclos == Ciclos::sincronos)
        argumentos.prepend(QStringLiteral("-S"));
    jackd = std::make_unique<ProcessoFilho>(QStringLiteral("jackd"), argumentos,
                                            QStringList{QStringLiteral("JACK_NO_AUDIO_RESERVATION=1")});
    QElapsedTimer espera;
    espera.start();
    while (!(pronto = aceitaClientes(nome.toUtf8())) && espera.elapsed() < 30000
           && jackd->rodando())
        QThread::msleep(50);
    if (pronto)
        qputenv("JACK_DEFAULT_SERVER", nome.toUtf8());
}

ServidorJack::~ServidorJack()
{
    qunsetenv("JACK_DEFAULT_SERVER");
    if (!jackd->rodando())
        return;
    jackd.reset();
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
