#pragma once

#include "apoio/ProcessoFilho.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A PulseAudio server of the test's own, playing into a null sink (no sound
// card), with every file it keeps in a temporary folder so that tests running
// side by side keep apart. While it runs, every PulseAudio client of this
// process that asks for the default server gets this one.
class ServidorPulse {
public:
    // The sink's rate, which its monitor records at.
    static constexpr int taxa = 48000;

    ServidorPulse();
    ~ServidorPulse();
    ServidorPulse(const ServidorPulse&) = delete;
    ServidorPulse& operator=(const ServidorPulse&) = delete;

    // True once clients can connect.
    bool ativo() const;
    // What the server wrote, to tell why it did not start.
    QByteArray registro() const;
    // The address clients connect to: "unix:" and the socket.
    QString endereco() const;
    // The source that records what the sink plays.
    QString monitor() const;
    qint64 processo() const;

private:
    QTemporaryDir pasta;
    // Declared after pasta, so that it ends before its files go.
    std::unique_ptr<ProcessoFilho> pulseaudio;
    bool pronto = false;
};
