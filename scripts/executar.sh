#!/bin/sh
# Builds the program folder and starts the metronome from it.
set -e
cd "$(dirname "$0")/.."
./scripts/construir.sh
exec build/programa/metronomo
