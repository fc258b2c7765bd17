#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and uses it as a user would:
#   programa_instalado.sh BUILD SOURCE DESKTOP-ID
# - the install holds the program folder, the launcher, a valid desktop entry
#   and metainfo, and the icons; the installed tree still runs once moved;
# - run from a read-only place, the first run shows the wizard and writes the
#   settings into the user's configuration folder and the banners into the
#   user's data folder; the second run opens no wizard;
# - at device pixel ratio 2 the window's face matches its drawing rendered at
#   ratio 2, which an enlarged ratio-1 picture does not;
# - a writable copy of the program folder keeps its settings beside the
#   executable, as the build's own folder does.
set -eu
# Root writes through permissions: its read-only place is a read-only bind
# mount, in a mount namespace of this test's own; where it may not make one,
# the program runs as an ordinary user instead.
if [ "$(id -u)" -eq 0 ] && [ -z "${NAMESPACE_PROPRIO:-}" ] && unshare -m true 2>/dev/null; then
    exec env NAMESPACE_PROPRIO=1 unshare -m --propagation private sh "$0" "$@"
fi
CONSTRUCAO=$(cd "$1" && pwd)
FONTES=$(cd "$2" && pwd)
. "$FONTES/tests/instalacao/funcoes.sh"
ID=$3

TEMP=$(mktemp -d)
trap 'parar_tela; parar_som; umount "$TEMP/instalado" 2>/dev/null; chmod -R u+w "$TEMP"; rm -rf "$TEMP"' EXIT

cmake --install "$CONSTRUCAO" --prefix "$TEMP/prefixo" >/dev/null
# Relocatable: the tree works wherever it is moved to.
mv "$TEMP/prefixo" "$TEMP/instalado"
P="$TEMP/instalado"
PASTA="$P/lib/metronomo"

[ -x "$PASTA/metronomo" ] || falhar "no program in lib/metronomo"
[ "$(readlink "$P/bin/metronomo")" = ../lib/metronomo/metronomo ] || falhar "bin/metronomo is not the relative launcher"
for arquivo in English.idm English.dat Portugues.idm Portugues.dat Espanol.idm Espanol.dat; do
    [ -f "$PASTA/$arquivo" ] || falhar "language file $arquivo missing"
done
BANNERS=$(ls "$PASTA/Banner")
[ -n "$BANNERS" ] || falhar "no banners shipped"
ls "$PASTA/ruffle/"*.wasm >/dev/null || falhar "no Flash runtime shipped"
AVISOS=$(desktop-file-validate "$P/share/applications/$ID.desktop" 2>&1) && [ -z "$AVISOS" ] \
    || falhar "desktop entry invalid: $AVISOS"
appstreamcli validate --strict --no-net --explain "$P/share/metainfo/$ID.metainfo.xml" || falhar "metainfo invalid"
for documento in share/doc/metronomo/copyright share/doc/metronomo/changelog.gz share/man/man1/metronomo.1.gz; do
    [ -f "$P/$documento" ] || falhar "$documento missing"
done
[ -f "$P/share/icons/hicolor/scalable/apps/$ID.svg" ] || falhar "no scalable icon"
for lado in 16 22 24 32 48 64 128 256 512; do
    identify -format '%wx%h' "$P/share/icons/hicolor/${lado}x${lado}/apps/$ID.png" | grep -qx "${lado}x${lado}" \
        || falhar "icon ${lado}x${lado} missing or of the wrong size"
done

cp -a "$P" "$TEMP/portatil"
if [ -n "${NAMESPACE_PROPRIO:-}" ]; then
    mount --bind "$P" "$P"
    mount -o remount,ro,bind "$P"
else
    chmod -R a-w "$P"
    if [ "$(id -u)" -eq 0 ]; then
        COMO="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
        chmod 755 "$TEMP"
        mkdir "$TEMP/casa" "$TEMP/casa-portatil"
        chown -R nobody "$TEMP/casa" "$TEMP/casa-portatil" "$TEMP/portatil"
    fi
fi
${COMO:-} touch "$PASTA/escrita" 2>/dev/null && falhar "the installed folder is still writable"

iniciar_tela
iniciar_som

# Installed: the user's own folders.
CASA="$TEMP/casa"
primeira_execucao "$P/bin/metronomo" "$CASA"
ini_esperado | cmp - "$CASA/config/metronomo/metronomo.ini" || falhar "settings not in the user's folder, or not these bytes"
[ "$(ls "$CASA/dados/metronomo/Banner")" = "$BANNERS" ] || falhar "the user's banner folder was not seeded"
[ ! -e "$PASTA/metronomo.ini" ] || falhar "settings written into the program folder"

segunda_execucao "$P/bin/metronomo" "$CASA" 2 "$TEMP/tela.png"

# Ratio 2: the face's title and range text, which no control covers, against
# face.svg rendered at ratio 2; and the same drawing enlarged from ratio 1, as a
# blurred window would show it, must differ by more.
"$CONSTRUCAO/tools/arte/renderizar_arte" -platform offscreen "$FONTES/art/face.svg" "$TEMP/face.png" 500 533 \
    --textos "$FONTES/art/rotulos-English.txt" --escala 2
AREA="400x112+40+200"
convert "$TEMP/tela.png" -crop "400x112+$((JANELA_X + 40))+$((JANELA_Y + 200))" +repage "$TEMP/tela-face.png"
convert "$TEMP/face.png" -crop "$AREA" +repage "$TEMP/desenho.png"
convert "$TEMP/face.png" -resize 50% -resize 200% -crop "$AREA" +repage "$TEMP/borrado.png"
diferenca() { compare -metric MAE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'; }
NITIDA=$(diferenca "$TEMP/tela-face.png" "$TEMP/desenho.png")
BORRADA=$(diferenca "$TEMP/borrado.png" "$TEMP/desenho.png")
echo "mean difference from the drawing at ratio 2: window $NITIDA, enlarged ratio-1 picture $BORRADA"
awk -v b="$BORRADA" 'BEGIN { exit !(b > 0.012) }' || falhar "the enlarged picture is too close to tell blur apart"
awk -v n="$NITIDA" 'BEGIN { exit !(n < 0.006) }' || falhar "the window's face at ratio 2 is blurred or wrong"

# Portable: a writable program folder keeps its settings beside the executable.
CASA_PORTATIL="$TEMP/casa-portatil"
primeira_execucao "$TEMP/portatil/bin/metronomo" "$CASA_PORTATIL"
ini_esperado | cmp - "$TEMP/portatil/lib/metronomo/metronomo.ini" || falhar "portable settings not beside the executable"
[ ! -e "$CASA_PORTATIL/config/metronomo" ] || falhar "a portable run wrote into the user's configuration folder"
[ ! -e "$CASA_PORTATIL/dados/metronomo" ] || falhar "a portable run wrote into the user's data folder"
echo "installed program: all checks passed"
