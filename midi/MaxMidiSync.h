// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class RelogioSync;
class TMaxMidi;

// The toolkit's sync timer component. Its ticks arrive as events on the thread
// that created it and call OnMidiBeat there, between that thread's other events,
// a lookahead before their deadline (HorarioEnvio tells the handler which).
class TMaxMidiSync {
public:
    TMaxMidiSync();
    ~TMaxMidiSync();
    TMaxMidiSync(const TMaxMidiSync&) = delete;
    TMaxMidiSync& operator=(const TMaxMidiSync&) = delete;

    // The loader whose entry points the timer uses; not owned.
    void SetMaxMidi(TMaxMidi* maxMidi);

    // Called once per tick with this timer as the sender.
    std::function<void(TMaxMidiSync* sender)> OnMidiBeat;

    // True when the timer is open; on an open timer it does nothing.
    bool Open();
    // The tick period in microseconds; false, and nothing changes, for 0.
    bool SetTempo(std::uint32_t periodo);
    void Start();
    // Starts so that the first tick is due one period after desde: a clock
    // restarted at a tick's deadline keeps that tick's grid.
    void StartFrom(std::chrono::steady_clock::time_point desde);
    // Ticks still waiting for delivery are dropped, so none arrives after Stop.
    void Stop();
    void Close();
    bool IsOpen() const;
    bool IsRunning() const;

private:
    TMaxMidi* maxMidi = nullptr;
    class JanelaSync;

    QPointer<QObject> janela;  // the hidden receiver of the ticks
    std::unique_ptr<RelogioSync> relogio;
    // Until the first SetTempo: 120 quarter notes per minute at 48 ticks each.
    std::chrono::microseconds periodo{10417};
    bool correndo = false;
    unsigned int partidas = 0;  // starts so far, so a handler can tell a restart
};
