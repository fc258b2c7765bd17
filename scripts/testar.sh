#!/bin/sh
# Builds everything and runs every test through CTest.
set -e
cd "$(dirname "$0")/.."
./scripts/construir.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
