#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots that the README and the metainfo show, into
# docs/capturas/: the built program on a virtual screen of its own, at rest
# (em-repouso.png) and playing (tocando.png), each cropped to the window and
# transparent outside its shape, as a user who has been through the
# sound-card wizard sees it.
set -eu
cd "$(dirname "$0")/.."
./scripts/dependencias.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target programa
. tests/instalacao/funcoes.sh

TEMP=$(mktemp -d)
trap 'parar_tela; parar_som; rm -rf "$TEMP"' EXIT
# A writable copy of the program folder keeps its settings beside the
# executable: the device already chosen (no wizard) and a bar of the
# musician's own, while the build's folder keeps none.
cp -a build/programa "$TEMP/programa"
ini_esperado >"$TEMP/programa/metronomo.ini"
cat >"$TEMP/programa/metronomo.json" <<'FIM'
{"tempo": 96, "signature": "4/4", "accents": {"4/4": "Xxox"}, "subdivision": "2"}
FIM

iniciar_tela
iniciar_som
iniciar_programa "$TEMP/programa/metronomo" "$TEMP/casa" 1
principal=$(janela "$PRINCIPAL") || falhar "no main window; the program said: $(cat "$TEMP/casa/saida.txt")"
esperar_desenho "$principal" || falhar "the main window was never drawn"
# The pointer away from every control, so none shows as hovered.
xdotool mousemove 0 0
eval "$(xdotool getwindowgeometry --shell "$principal")"

# capturar NOME: the window as the screen shows it now, outside its shape
# transparent, in few colours (each picture under 200 KB).
capturar() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$TEMP/tela.png"
    convert "$TEMP/tela.png" \( build/arte/mascara.png -negate \) -alpha off -compose CopyOpacity -composite \
        -strip -colors 255 "PNG8:docs/capturas/$1.png"
    echo "docs/capturas/$1.png: $(identify -format '%wx%h' "docs/capturas/$1.png"), $(wc -c <"docs/capturas/$1.png") bytes"
}

mkdir -p docs/capturas
# The house banner's first frame comes with the window; a second for it to settle.
sleep 2
capturar em-repouso
# The start key (on the face at 69, 260, 77 x 38), then the pointer away again.
clicar "$principal" 107 279 1
xdotool mousemove 0 0
sleep 1.4
capturar tocando
clicar "$principal" 466 118 1
esperar_fim
