#!/bin/sh
# Installs what is missing, then configures and builds into build/.
set -e
cd "$(dirname "$0")/.."
./scripts/dependencias.sh
cmake -S . -B build -G Ninja
cmake --build build
