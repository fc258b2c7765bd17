#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from build/, checks it as Debian and the software
# centres do (lintian with no error or warning, the desktop entry, the
# metainfo with appstreamcli --strict, the manual page), installs it with apt,
# uses the installed program as an ordinary user would (its command line
# without a display, then on a virtual screen: the first run shows the
# sound-card wizard and keeps the settings in that user's own folder, the
# second opens no wizard), and removes the package again.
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
lintian --fail-on error,warning --tag-display-limit 0 "$DEB" || falhar "lintian found errors or warnings in $DEB"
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
ENTRADA=$(dpkg -L metronomo | grep '^/usr/share/applications/.*\.desktop$')
AVISOS=$(desktop-file-validate "$ENTRADA" 2>&1) && [ -z "$AVISOS" ] || falhar "the desktop entry: $AVISOS"
METAINFO=$(dpkg -L metronomo | grep '^/usr/share/metainfo/.*\.metainfo\.xml$')
appstreamcli validate --strict --no-net --explain "$METAINFO" || falhar "the metainfo is not valid"
# The manual page renders, and groff has nothing to say about it.
MANUAL=$(LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=80 man -l /usr/share/man/man1/metronomo.1.gz 2>&1)
echo "$MANUAL" | grep -q '^NAME' && echo "$MANUAL" | grep -q 'metronomo - desktop metronome' \
    || falhar "the manual page does not render: $MANUAL"
[ -z "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l /usr/share/man/man1/metronomo.1.gz 2>&1 >/dev/null)" ] \
    || falhar "groff warns about the manual page"

# The command line answers without a display and writes nothing.
sem_tela() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$CASA" XDG_CONFIG_HOME="$CASA/config" \
        XDG_DATA_HOME="$CASA/dados" ${COMO:-} /usr/bin/metronomo "$@" >"$CASA/saida.txt" 2>"$CASA/erros.txt"
}
sem_tela --help || falhar "metronomo --help did not exit 0"
grep -q '^Usage: /usr/bin/metronomo \[options\]$' "$CASA/saida.txt" && grep -q -- '--verbose' "$CASA/saida.txt" \
    && [ ! -s "$CASA/erros.txt" ] || falhar "metronomo --help: $(cat "$CASA/saida.txt" "$CASA/erros.txt")"
sem_tela --version || falhar "metronomo --version did not exit 0"
[ "$(cat "$CASA/saida.txt")" = "metronomo $(dpkg-deb --field "$DEB" Version)" ] && [ ! -s "$CASA/erros.txt" ] \
    || falhar "metronomo --version: $(cat "$CASA/saida.txt" "$CASA/erros.txt")"
codigo=0
sem_tela --no-such-option || codigo=$?
[ "$codigo" -eq 2 ] && [ ! -s "$CASA/saida.txt" ] && grep -q "^metronomo: Unknown option 'no-such-option'" "$CASA/erros.txt" \
    && grep -q '^Usage: ' "$CASA/erros.txt" || falhar "a bad option: exit $codigo, $(cat "$CASA/erros.txt")"
rm "$CASA/saida.txt" "$CASA/erros.txt"
[ -z "$(ls -A "$CASA")" ] || falhar "the command line wrote into the user's folders: $(ls -A "$CASA")"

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
