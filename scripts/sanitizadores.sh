#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# them all, then builds the tests of the threaded parts whose threads are all
# in view (clock, sender and audio-thread queue, renderer, synthesizer, JACK
# port, PulseAudio output, MIDI output and sequencer with its practice
# settings, banner manager and update thread) with ThreadSanitizer and runs
# those. Any finding fails the test that made it.
set -e
cd "$(dirname "$0")/.."
./scripts/dependencias.sh
SUPRESSOES="$(pwd)/tests/sanitizadores"

# Left out of the sanitizer runs: the tests that measure where clicks land to
# the millisecond (synthesizer through PulseAudio, JACK frames, a stalled main
# thread), those that measure the interval between two clicks in the test
# JACK server's frames after a new tempo or signature (the engine's, and the
# window's: the knob, the plus key, a signature chosen while playing; 30 ms
# off seen), and those that place
# every note of a bar on the tick grid by its frame (accents, subdivisions,
# sounds, a pattern changed while running, the practice settings). Slowed down by a
# sanitizer on a busy machine, the sound server itself drifts by a few
# milliseconds, the engine's threads now and then fall so far behind that a
# click reaches the synthesizer after its moment and plays late (47 ms seen,
# 250 ms on a machine kept busy besides), and the JACK server's dummy driver
# skips cycles, whose frames are then missing from the interval (52 ms seen);
# they run in the ordinary test run.
MEDIDAS_DE_TEMPO="SinteseNoPulse\.cliquesDoMetronomoNoTempo|SinteseEmRepouso\.voltaNoTempo|PortaJack\.mensagensSaemNoQuadroDoSeuPrazo|Cliques\.linhaPrincipalParadaNaoMoveCliques|CliquesLentos\.novo(Tempo|Compasso)|CompassoTocado\.|CliquesDoCompasso\.|Painel\.(compassoTrocadoTocando|maisEMenosPassamDosLimites|arrastarOBotaoTocando)|TeclasDoPainel\.levamAoEstadoEAoSomDoMouse/tocandoPageUpRetemporiza|PraticaNoJack\."

cmake -S . -B build-asan -G Ninja -DMETRONOMO_SANITIZAR=address,undefined
# Build-time tools run instrumented too; what they leave at exit is not the program's.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan

# The interval between clicks across a preset recalled while playing, too.
MEDIDAS_DE_TEMPO="$MEDIDAS_DE_TEMPO|RepertorioTocando\."
# Chromium inside Qt WebEngine deletes some objects through a base type of
# another size, which AddressSanitizer reports for the whole process; that check
# cannot be limited to one library, so it is off. Allocation stacks are unwound
# in full: system libraries built without frame pointers otherwise end them
# before the library a suppression names.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0:fast_unwind_on_malloc=0" \
LSAN_OPTIONS="suppressions=$SUPRESSOES/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E "$MEDIDAS_DE_TEMPO"

ROSCADOS="sincronismo_test agenda_test sintetizador_test portamidi_test saidamidi_test sequenciador_test pratica_motor_test saidapulse_test publicidade_test"
cmake -S . -B build-tsan -G Ninja -DMETRONOMO_SANITIZAR=thread
# The build-time tools run instrumented against Qt, which is not: their reports are not the program's.
# shellcheck disable=SC2086
TSAN_OPTIONS=report_bugs=0 cmake --build build-tsan --target $ROSCADOS
# The banner tests start copies of the updater with QProcess, whose child
# begins as a copy of this threaded process and runs the new program at once.
TSAN_OPTIONS="suppressions=$SUPRESSOES/tsan.supp:halt_on_error=1:second_deadlock_stack=1:die_after_fork=0" \
    ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -E "$MEDIDAS_DE_TEMPO" \
    -L "^($(echo $ROSCADOS | tr ' ' '|'))\$"
