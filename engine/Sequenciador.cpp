// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Sequenciador.h"

#include "common/Dexception.h"
#include "i18n/GerenciadorIdiomas.h"
#include "midi/MaxMidi.h"
#include "midi/MaxMidiSync.h"

// Drives a MIDI timer whose beats call processarPulso, with a period worked out from tempo and
// baseTempo. The period is set before each start, and a tempo change while running stops the
// timer, sets the period and starts it again.
Sequenciador::Sequenciador()
{
    try {
        sync = std::make_unique<TMaxMidiSync>();
        maxMidi = std::make_unique<TMaxMidi>();
        sync->SetMaxMidi(maxMidi.get());
        // The callback captures this, so the object must stay at its address while the timer can
        // call it.
        sync->OnMidiBeat = [this](TMaxMidiSync*) { processarPulso(); };
        // A timer that does not open now is opened again by abrir().
        sync->Open();
        tempo = 120;
        baseTempo = 120;
    } catch (...) {
        throw new FatalException(
            GerenciadorIdiomas::getInstancia()->getTexto(QStringLiteral("exception"),
                                                         QStringLiteral("componentesMIDI")),
            QStringLiteral("Sequenciador"), QStringLiteral("Construtor()"));
    }
}

Sequenciador::~Sequenciador() = default;

void Sequenciador::interromper()
{
    parar();
}

void Sequenciador::abrir()
{
    if (!sync->IsOpen())
        sync->Open();
}

void Sequenciador::iniciar()
{
    if (sync->IsRunning())
        return;
    aplicarPeriodo();
    sync->Start();
}

void Sequenciador::parar()
{
    if (!sync->IsRunning())
        return;
    sync->Stop();
    retirarAdiantados();
}

void Sequenciador::setTempo(int bpm)
{
    // A tempo of zero would make periodoPulso divide by zero.
    if (bpm <= 0)
        return;
    tempo = bpm;
    if (sync->IsRunning()) {
        sync->Stop();
        retirarAdiantados();
        aplicarPeriodo();
        sync->Start();
    } else {
        aplicarPeriodo();
    }
}

// With both tempos at 120 this gives about 10416.67 microseconds, and 48 such pulses last the half
// second of a quarter note.
double Sequenciador::periodoPulso(int bpm)
{
    // In floating point: the product of two tempos overflows an int long before
    // a tempo does.
    return 1250000.0 * 120.0 / (static_cast<double>(baseTempo) * bpm);
}

std::chrono::microseconds Sequenciador::periodoTimer(int bpm)
{
    return std::chrono::microseconds(static_cast<std::int64_t>(periodoPulso(bpm) + 0.5));
}

void Sequenciador::retomarDesde(std::chrono::steady_clock::time_point desde)
{
    // A stopped timer gets the new period but is not started.
    if (!sync->IsRunning()) {
        aplicarPeriodo();
        return;
    }
    sync->Stop();
    aplicarPeriodo();
    // Counts from the given moment rather than from now, and unlike setTempo does not call
    // retirarAdiantados.
    sync->StartFrom(desde);
}

void Sequenciador::aplicarPeriodo()
{
    sync->SetTempo(static_cast<std::uint32_t>(periodoTimer(tempo).count()));
}
