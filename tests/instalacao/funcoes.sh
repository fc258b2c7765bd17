# SPDX-License-Identifier: GPL-3.0-or-later
# Shell helpers of the tests that run an installed program as its user would:
# on an Xvfb display of their own, clicking with xdotool. Sourced.

# Starts Xvfb on a free display and exports DISPLAY; TELA_PID is the server.
# -noreset: a server that resets when its last client leaves refuses whoever
# connects meanwhile, such as the program started again right after it ended.
iniciar_tela() {
    numero_tela=$(mktemp)
    Xvfb -displayfd 3 -noreset -screen 0 1280x1200x24 -ac -nolisten tcp 3>"$numero_tela" 2>/dev/null &
    TELA_PID=$!
    tentativas=0
    while [ ! -s "$numero_tela" ] && [ "$tentativas" -lt 100 ]; do
        sleep 0.1
        tentativas=$((tentativas + 1))
    done
    [ -s "$numero_tela" ] || falhar "Xvfb did not start"
    DISPLAY=:$(head -n1 "$numero_tela")
    export DISPLAY
    rm -f "$numero_tela"
}

parar_tela() {
    [ -n "${TELA_PID:-}" ] && kill "$TELA_PID" 2>/dev/null && wait "$TELA_PID" 2>/dev/null
    TELA_PID=
}

# iniciar_som: a PulseAudio server with a null sink for the program's built-in
# synthesizer, its socket open to whoever runs the program (COMO); exports
# PULSE_SERVER. As root the server starts only with --system=no, and warns.
iniciar_som() {
    PASTA_SOM=$(mktemp -d)
    chmod 755 "$PASTA_SOM"
    mkdir -m 700 "$PASTA_SOM/casa" "$PASTA_SOM/execucao"
    HOME="$PASTA_SOM/casa" XDG_RUNTIME_DIR="$PASTA_SOM/execucao" XDG_CONFIG_HOME="$PASTA_SOM/casa/.config" \
        pulseaudio -n --system=no --exit-idle-time=-1 --daemonize=no --disallow-exit --use-pid-file=no \
        -L "module-null-sink sink_name=silencio" \
        -L "module-native-protocol-unix socket=$PASTA_SOM/nativo auth-anonymous=1" \
        >"$PASTA_SOM/servidor.txt" 2>&1 &
    SOM_PID=$!
    PULSE_SERVER="unix:$PASTA_SOM/nativo"
    export PULSE_SERVER
    tentativas=0
    until pactl info >/dev/null 2>&1; do
        tentativas=$((tentativas + 1))
        [ "$tentativas" -le 100 ] || falhar "the PulseAudio server did not start: $(cat "$PASTA_SOM/servidor.txt")"
        sleep 0.1
    done
}

parar_som() {
    [ -n "${SOM_PID:-}" ] && kill "$SOM_PID" 2>/dev/null && wait "$SOM_PID" 2>/dev/null
    SOM_PID=
    [ -n "${PASTA_SOM:-}" ] && rm -rf "$PASTA_SOM"
    PASTA_SOM=
}

falhar() {
    echo "FAILED: $*" >&2
    exit 1
}

# janela TITULO: the id of the first visible window whose title matches the
# regular expression, waiting up to 60 s for one.
janela() {
    # A search aborts when a window it looks at goes away meanwhile (Qt's
    # short-lived windows), so it is repeated rather than left waiting.
    tentativas=0
    while [ "$tentativas" -lt 600 ]; do
        encontrada=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        if [ -n "$encontrada" ]; then
            echo "$encontrada"
            return 0
        fi
        tentativas=$((tentativas + 1))
        sleep 0.1
    done
    return 1
}

# esperar_desenho JANELA: waits up to 60 s for the window to be drawn (not
# black all over). A program slowed down by a sanitizer maps its window long
# before it first paints it: at ratio 2, 6 to 9 s under AddressSanitizer with
# full stack unwinding.
esperar_desenho() {
    tentativas=0
    while [ "$tentativas" -lt 120 ]; do
        brilho=$(import -window "$1" png:- 2>/dev/null | convert png:- -format '%[fx:mean]' info: 2>/dev/null)
        if awk -v b="${brilho:-0}" 'BEGIN { exit !(b > 0.02) }'; then
            return 0
        fi
        tentativas=$((tentativas + 1))
        sleep 0.5
    done
    return 1
}

# clicar JANELA X Y ESCALA: a left click at X, Y in the window's own pixels.
clicar() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --sync $((X + $2 * $4)) $((Y + $3 * $4)) click 1
}

# iniciar_programa EXECUTAVEL CASA ESCALA: starts the program as a user whose
# configuration and data folders lie in CASA, on a screen of ESCALA device
# pixels per pixel; PROGRAMA_PID is the program. COMO may prefix the command
# (another user).
iniciar_programa() {
    mkdir -p "$2"
    # Qt WebEngine's sandbox needs namespaces that test machines (containers)
    # often refuse, whoever runs it.
    env -u XDG_RUNTIME_DIR HOME="$2" XDG_CONFIG_HOME="$2/config" XDG_DATA_HOME="$2/dados" QT_QPA_PLATFORM=xcb \
        QT_SCALE_FACTOR="$3" JACK_NO_START_SERVER=1 QTWEBENGINE_DISABLE_SANDBOX=1 \
        ${COMO:-} "$1" >"$2/saida.txt" 2>&1 &
    PROGRAMA_PID=$!
}

# esperar_fim: waits up to 30 s for the program to end.
esperar_fim() {
    tentativas=0
    while kill -0 "$PROGRAMA_PID" 2>/dev/null; do
        tentativas=$((tentativas + 1))
        if [ "$tentativas" -gt 300 ]; then
            kill "$PROGRAMA_PID"
            falhar "the program did not end after its close button"
        fi
        sleep 0.1
    done
    wait "$PROGRAMA_PID" 2>/dev/null || true
}

# The main window's title, and the wizard's (the application's name, a dash,
# the wizard's own title).
PRINCIPAL='^Metronome$'
ASSISTENTE='^Metronome - '

# primeira_execucao EXECUTAVEL CASA: the first run shows the sound-card wizard;
# cancelling it and closing the main window writes the settings.
primeira_execucao() {
    iniciar_programa "$1" "$2" 1
    principal=$(janela "$PRINCIPAL") || falhar "no main window; the program said: $(cat "$2/saida.txt")"
    assistente=$(janela "$ASSISTENTE") || falhar "the first run showed no sound-card wizard"
    clicar "$assistente" 583 233 1
    # While the modal wizard is open the main window takes no clicks.
    tentativas=0
    while xdotool search --onlyvisible --name "$ASSISTENTE" >/dev/null 2>&1; do
        tentativas=$((tentativas + 1))
        [ "$tentativas" -le 300 ] || falhar "the wizard's Cancel did not close it"
        sleep 0.1
    done
    clicar "$principal" 466 118 1
    esperar_fim
}

# segunda_execucao EXECUTAVEL CASA ESCALA [IMAGEM]: a later run opens no wizard;
# with IMAGEM, the screen is saved there before the window is closed.
segunda_execucao() {
    iniciar_programa "$1" "$2" "$3"
    principal=$(janela "$PRINCIPAL") || falhar "no main window; the program said: $(cat "$2/saida.txt")"
    sleep 3
    if xdotool search --onlyvisible --name "$ASSISTENTE" >/dev/null; then
        falhar "the wizard opened again on the second run"
    fi
    if [ -n "${4:-}" ]; then
        esperar_desenho "$principal" || falhar "the main window was never drawn"
        import -window root "$4"
        eval "$(xdotool getwindowgeometry --shell "$principal")"
        JANELA_X=$X
        JANELA_Y=$Y
    fi
    clicar "$principal" 466 118 "$3"
    esperar_fim
}

# The settings file as the program writes it after a run in which the first
# device was applied, in English.
ini_esperado() {
    printf '[geral]\r\ndriver=0\r\nidioma=English\r\n'
}
