#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what only the click timing benchmark needs: its peers (klick on
# JACK, gtick on PulseAudio); PipeWire and its pulse server come with the
# tests' packages.
set -e

PACOTES="klick gtick"

if [ "$(id -u)" -eq 0 ]; then COMO_ROOT=""; else COMO_ROOT="sudo"; fi

faltando=""
for pacote in $PACOTES; do
    dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q "ok installed" \
        || faltando="$faltando $pacote"
done
if [ -n "$faltando" ]; then
    echo "Installing:$faltando"
    $COMO_ROOT env DEBIAN_FRONTEND=noninteractive apt-get update -q
    # shellcheck disable=SC2086
    $COMO_ROOT env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $faltando
fi
