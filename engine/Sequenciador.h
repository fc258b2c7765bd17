// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>

class TMaxMidi;
class TMaxMidiSync;

// The tick clock: 48 ticks per quarter note at the current tempo, each one a
// call of processarPulso on the thread that built the clock. Ticks are handled a
// little ahead of their deadline (HorarioEnvio::prazoEmCurso tells which), and
// what they do takes effect at the deadline; stopping or re-timing the clock
// takes back the ticks whose deadline has not come.
class Sequenciador {
public:
    // Stops the clock when it is running.
    virtual void interromper();
    virtual void processarPulso() = 0;

    // Opens the timer when it is closed; construction already tried once.
    void abrir();
    void iniciar();
    void parar();
    // Quarter notes per minute; a tempo of 0 or less changes nothing.
    void setTempo(int bpm);
    // The tick period in microseconds.
    double periodoPulso(int bpm);

protected:
    Sequenciador();
    // Not virtual: nothing deletes a clock through this type.
    ~Sequenciador();

    // Once the timer has stopped: undoes the ticks handled ahead whose
    // deadline has not come, as if they had never been handed out.
    virtual void retirarAdiantados() = 0;

    // The period the timer keeps at that tempo, rounded to its microseconds.
    std::chrono::microseconds periodoTimer(int bpm);
    // Restarts the running timer at the current tempo so that its next tick is
    // due one period after desde: what is undone after a tick's deadline is
    // handed out again on a grid from that deadline. Stopped, it only sets the period.
    void retomarDesde(std::chrono::steady_clock::time_point desde);

    int tempo;

private:
    void aplicarPeriodo();

    // The loader first: the timer uses it, so it must go last.
    std::unique_ptr<TMaxMidi> maxMidi;
    std::unique_ptr<TMaxMidiSync> sync;
    int baseTempo;
};
