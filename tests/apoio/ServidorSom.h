// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// A sound server of the test's own that serves the PulseAudio protocol and
// plays into a null sink at 48 kHz, whose monitor records what it plays. While
// it runs, every PulseAudio client of this process that asks for the default
// server gets this one.
class ServidorSom {
public:
    // The sink's rate, which its monitor records at.
    static constexpr int taxa = 48000;

    virtual ~ServidorSom() = default;

    // True once clients can connect.
    virtual bool ativo() const = 0;
    // The address clients connect to, as PULSE_SERVER takes it.
    virtual QString endereco() const = 0;
    // The source that records what the sink plays.
    virtual QString monitor() const = 0;
    // The process that serves the clients' streams.
    virtual qint64 processo() const = 0;
    // Why it did not start; empty when it did.
    virtual QString falha() const = 0;
};
