#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from build/, installs it with apt, uses the
# installed program as an ordinary user would (on a virtual screen: the first
# run shows the sound-card wizard and keeps the settings in that user's own
# folder, the second opens no wizard), and removes the package again.
# Needs root or sudo, as apt does; a metronomo package already installed on
# the machine is left alone and the test is skipped.
set -eu
cd "$(dirname "$0")/.."
if [ "$(id -u)" -eq 0 ]; then COMO_ROOT=""; else COMO_ROOT="sudo"; fi
if dpkg-query -W -f='${Status}' metronomo 2>/dev/null | grep -q "ok installed"; then
    echo "The metronomo package is installed on this machine; not replacing it: package test skipped."
    exit 0
fi

rm -f build/metronomo_*.deb
(cd build && cpack -G DEB >/dev/null)
DEB=$(ls build/metronomo_*.deb)
echo "Built $DEB; it depends on: $(dpkg-deb --field "$DEB" Depends)"

. tests/instalacao/funcoes.sh
CASA=$(mktemp -d)
trap 'parar_tela; parar_som; rm -rf "$CASA"; $COMO_ROOT env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q metronomo >/dev/null' EXIT
# Only what the package needs: a recommended mixer and its toolkit would stay
# on the test machine after the package is removed.
$COMO_ROOT env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "./$DEB" >/dev/null

# Root may write into /usr: the program runs as an ordinary user instead.
if [ "$(id -u)" -eq 0 ]; then
    COMO="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
    chown nobody "$CASA"
fi
iniciar_tela
iniciar_som
primeira_execucao /usr/bin/metronomo "$CASA"
ini_esperado | cmp - "$CASA/config/metronomo/metronomo.ini" || falhar "settings not in the user's folder, or not these bytes"
[ "$(ls "$CASA/dados/metronomo/Banner")" = "$(ls /usr/lib/metronomo/Banner)" ] || falhar "banners not seeded"
segunda_execucao /usr/bin/metronomo "$CASA" 1
parar_tela
parar_som

$COMO_ROOT env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q metronomo >/dev/null
trap 'rm -rf "$CASA"' EXIT
[ ! -e /usr/lib/metronomo ] && [ ! -e /usr/bin/metronomo ] || falhar "files left behind after removing the package"
echo "Debian package: all checks passed"
