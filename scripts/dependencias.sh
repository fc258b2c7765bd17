#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian 12 package that building, running and testing need.
set -e

PACOTES="g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev
qt6-webengine-dev libjpeg-dev zlib1g-dev libasound2-dev libfluidsynth-dev timgm6mb-soundfont
libcurl4-openssl-dev ca-certificates libgtest-dev jackd2 libjack-jackd2-dev
libcpp-httplib-dev tinyproxy openssl python3 xvfb xauth xdotool imagemagick fonts-dejavu-core
libpulse-dev pulseaudio pulseaudio-utils clang libclang-rt-14-dev
desktop-file-utils appstream dpkg-dev file
at-spi2-core python3-pyatspi"
# The banner strip watches its window's visibility on X11 and the screen lock on D-Bus.
PACOTES="$PACOTES libxcb1-dev dbus-daemon"
# The remote's tests drive it from outside with gdbus.
PACOTES="$PACOTES libglib2.0-bin"
# The package test checks the .deb as Debian does and reads its manual page.
PACOTES="$PACOTES lintian man-db"
# Tests play the built-in synthesizer through PipeWire's PulseAudio service too,
# as most desktops now serve it.
PACOTES="$PACOTES pipewire pipewire-pulse wireplumber"

if [ "$(id -u)" -eq 0 ]; then COMO_ROOT=""; else COMO_ROOT="sudo"; fi

faltando=""
for pacote in $PACOTES; do
    dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q "ok installed" \
        || faltando="$faltando $pacote"
done
# npm fetches the Flash runtime at build time; Debian's nodejs brings it when
# the machine has no Node.js of its own.
command -v npm >/dev/null 2>&1 || faltando="$faltando nodejs npm"

if [ -n "$faltando" ]; then
    echo "Installing:$faltando"
    $COMO_ROOT env DEBIAN_FRONTEND=noninteractive apt-get update -q
    # shellcheck disable=SC2086
    $COMO_ROOT env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $faltando
fi
