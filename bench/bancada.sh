#!/bin/sh
# Click timing benchmark: our metronome against klick on a JACK server of its
# own (dummy backend, 48 kHz). Prints figures; it passes or fails nothing.
#   bench/bancada.sh [SECONDS]      default 60 s per run (12 runs in all)
set -e
cd "$(dirname "$0")/.."

# klick is the sample-accurate peer; only the benchmark needs it.
if ! command -v klick >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then COMO_ROOT=""; else COMO_ROOT="sudo"; fi
    $COMO_ROOT env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $COMO_ROOT env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends klick
fi

./scripts/dependencias.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target bancada
exec build/bench/bancada "$@"
