#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program folder alone (the program and the files it reads beside
# itself, no tests or tools but those that make them) and starts the
# metronome from it; the arguments go to the program.
set -e
cd "$(dirname "$0")/.."
./scripts/dependencias.sh
cmake -S . -B build -G Ninja
cmake --build build --target programa
exec build/programa/metronomo "$@"
