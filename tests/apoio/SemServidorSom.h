// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <utility>

// While it exists, this process reaches no sound server: PulseAudio, JACK and
// ALSA clients are pointed at addresses where nothing answers. Create it
// before anything opens an audio or MIDI client.
class SemServidorSom {
public:
    SemServidorSom();
    ~SemServidorSom();
    SemServidorSom(const SemServidorSom&) = delete;
    SemServidorSom& operator=(const SemServidorSom&) = delete;

private:
    QTemporaryDir pasta;  // not the program folder: tests have their own
    // Each variable changed, with its value before (null when unset).
    QList<std::pair<const char*, QByteArray>> anteriores;
};
