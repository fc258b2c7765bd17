// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MaxMidiSync.h"

#include "midi/HorarioEnvio.h"
#include "midi/MaxMidi.h"
#include "midi/RelogioSync.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <system_error>

namespace {

QEvent::Type tipoPulso()
{
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
}

// A run of ticks, each handed over ahead of its deadline.
class EventoPulsos : public QEvent {
public:
    explicit EventoPulsos(const LotePulsos& pulsos) : QEvent(tipoPulso()), pulsos(pulsos) {}

    const LotePulsos pulsos;
};

}  // namespace

// The hidden object that receives the ticks on the thread that made the timer. When it
// belongs to the application it goes with it, and closes the timer first, so no
// tick is posted to an application that is shutting down.
class TMaxMidiSync::JanelaSync : public QObject {
public:
    explicit JanelaSync(TMaxMidiSync& dono) : dono(dono)
    {
        QCoreApplication* aplicacao = QCoreApplication::instance();
        if (aplicacao && aplicacao->thread() == QThread::currentThread())
            setParent(aplicacao);
    }

    ~JanelaSync() override { dono.Close(); }

protected:
    bool event(QEvent* evento) override
    {
        if (evento->type() != tipoPulso())
            return QObject::event(evento);
        const LotePulsos& pulsos = static_cast<EventoPulsos*>(evento)->pulsos;
        // A handler that stops or restarts the timer ends the run it belongs to.
        const unsigned int partida = dono.partidas;
        for (int i = 0; i < pulsos.quantos && dono.partidas == partida && dono.correndo; ++i) {
            // What the handler sends is timed by the tick's deadline, not by now.
            const HorarioEnvio::Pulso pulso(pulsos.prazo(i));
            if (dono.OnMidiBeat)
                dono.OnMidiBeat(&dono);
        }
        return true;
    }

private:
    TMaxMidiSync& dono;
};

TMaxMidiSync::TMaxMidiSync() : janela(new JanelaSync(*this)) {}

TMaxMidiSync::~TMaxMidiSync()
{
    Close();
    delete janela.data();
}

void TMaxMidiSync::SetMaxMidi(TMaxMidi* novo)
{
    maxMidi = novo;
}

bool TMaxMidiSync::Open()
{
    if (!maxMidi)
        throw EMaxMidiException("No MaxMidi");
    if (relogio || !janela)
        return IsOpen();
    QObject* receptor = janela.data();
    try {
        // High priority: a tick waits for no queued repaint.
        relogio = maxMidi->OpenSync([receptor](const LotePulsos& pulsos) {
            QCoreApplication::postEvent(receptor, new EventoPulsos(pulsos), Qt::HighEventPriority);
        });
    } catch (const std::system_error&) {
        return false;  // no thread for the clock: the timer stays closed
    }
    relogio->definirPeriodo(periodo);
    return true;
}

bool TMaxMidiSync::SetTempo(std::uint32_t novo)
{
    if (novo == 0)
        return false;
    periodo = std::chrono::microseconds(novo);
    if (relogio)
        relogio->definirPeriodo(periodo);
    return true;
}

void TMaxMidiSync::Start()
{
    StartFrom(std::chrono::steady_clock::now());
}

void TMaxMidiSync::StartFrom(std::chrono::steady_clock::time_point desde)
{
    if (!relogio)
        throw EMaxMidiException("sync not open");
    relogio->iniciar(desde);
    correndo = true;
    ++partidas;
}

void TMaxMidiSync::Stop()
{
    if (!relogio)
        return;
    relogio->parar();
    correndo = false;
    if (janela)
        QCoreApplication::removePostedEvents(janela.data(), tipoPulso());
}

void TMaxMidiSync::Close()
{
    Stop();
    relogio.reset();
}

bool TMaxMidiSync::IsOpen() const
{
    return relogio != nullptr;
}

bool TMaxMidiSync::IsRunning() const
{
    return correndo;
}
