#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program folder and starts the metronome from it.
set -e
cd "$(dirname "$0")/.."
./scripts/construir.sh
exec build/programa/metronomo
