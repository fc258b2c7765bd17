// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/PortaSaidaAlsa.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class DispositivoSaida;
class RelogioSync;
struct LotePulsos;

// Errors of the MIDI toolkit's own components.
class EMaxMidiException : public std::runtime_error {
public:
    explicit EMaxMidiException(const std::string& texto);
};

// How the built-in synthesizer sounds and where its audio goes.
struct ConfiguracaoSintetizador {
    std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    // Audio drivers, tried in order until one starts: whatever the desktop
    // offers, PipeWire or PulseAudio first, then JACK, then bare ALSA. They are
    // FluidSynth's, except "pulseaudio": our own output, which knows when each
    // frame plays.
    std::vector<std::string> driversAudio{"pipewire", "pulseaudio", "jack", "alsa"};
    // Where the "file" audio driver writes.
    std::string arquivoAudio;
    // The PulseAudio server the "pulseaudio" driver plays on ("unix:/path",
    // "tcp:host:port"); empty for the default one, which honours PULSE_SERVER.
    std::string servidorPulse;
};

// The toolkit's loader: the entry points behind the output port and sync timer
// components.
class TMaxMidi {
public:
    explicit TMaxMidi(ConfiguracaoSintetizador sintetizador = {});

    // Device 0 is the built-in synthesizer, then every output port of the ALSA
    // sequencer, then every MIDI input port of the JACK server, as they are now.
    int GetNumOutDevices() const;
    // The name as of the last count; false when it cannot be read.
    bool GetOutDeviceName(int dispositivo, QString& nome) const;
    // Device -1 is the built-in synthesizer. A port is the one listed under
    // that number by the last count, whatever has come or gone since. Null when
    // the device does not open, with falha saying why.
    std::unique_ptr<DispositivoSaida> OpenMidiOut(int dispositivo, FalhaAbertura& falha) const;
    // A stopped clock whose thread hands the ticks to entregar while it runs,
    // ahead of their deadlines.
    std::unique_ptr<RelogioSync> OpenSync(std::function<void(const LotePulsos& pulsos)> entregar) const;

private:
    ConfiguracaoSintetizador sintetizador;
    // The ports as the last count found them, each kept with its identity:
    // the names and the ports opened are read from here.
    mutable std::vector<PortaSaidaAlsa::Destino> portasAlsa;
    mutable std::vector<std::string> portasJack;
};
