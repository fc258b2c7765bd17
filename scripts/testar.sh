#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test through CTest.
set -e
cd "$(dirname "$0")/.."
./scripts/construir.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The Debian package, installed with apt and used as a user would.
./scripts/testar-pacote.sh
