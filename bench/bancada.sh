#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Click timing benchmark: our metronome against klick on a JACK server of its
# own (dummy backend, 48 kHz), against gtick on a PulseAudio server of its own
# and on PipeWire's pulse server (null sinks), plus our engine with a stalled
# main thread and clicking sixteenths (against klick in 16/16 on JACK, and
# our own idle rows), and with the speed trainer stepping from 100 to 200 BPM
# (JACK MIDI; no peer plays it). Prints figures; it passes or fails nothing.
#   bench/bancada.sh [SECONDS] [FILTER...]
# SECONDS per run, 60 by default (37 runs, about 41 minutes); 10 for a quick
# look. FILTER words pick cases: jack pulseaudio pipewire, 240bpm 135bpm,
# idle loaded stall sixteenths trainer, midi synth klick gtick (words of one
# kind: any of them; "240bpm idle sixteenths" gives the sixteenths rows and the
# idle ones their CPU is weighed against, "jack trainer" the trainer's row);
# banner: the banner strip's row (CPU and memory of the program's process tree,
# stopped and at 240 BPM, seen and covered; time to the first banner frame).
set -e
cd "$(dirname "$0")/.."

./scripts/dependencias.sh
./bench/instalar-pares.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target bancada
exec build/bench/bancada "$@"
