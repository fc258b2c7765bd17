#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a PulseAudio server of its own reachable (PULSE_SERVER),
# so that a program started by it opens its built-in synthesizer:
#   com_som.sh COMMAND [ARGUMENT ...]
set -u
. "$(dirname "$0")/funcoes.sh"
trap parar_som EXIT
iniciar_som
"$@"
resultado=$?
parar_som
exit "$resultado"
