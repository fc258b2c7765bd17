#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer included) and runs each one over its seed corpus
# and every input that once failed, then for SEGUNDOS seconds on new inputs.
# Usage: scripts/fuzzing.sh [SEGUNDOS] [HARNESS...]   (default 30 s, every harness)
# A failing input is kept in build-fuzz/falhas/; copy it into
# tests/fuzz/regressoes/HARNESS/ once the fault is fixed.
set -e
cd "$(dirname "$0")/.."
./scripts/dependencias.sh
SEGUNDOS=${1:-30}
[ $# -gt 0 ] && shift
HARNESSES=${*:-"linhas_idioma idioma perfil estado repertorio arquivo_reg nomes_banner filme_swf filme_simples jpeg pagina_codigo"}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMETRONOMO_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build build-fuzz --target fuzzers
mkdir -p build-fuzz/falhas
for nome in $HARNESSES; do
    novos=$(mktemp -d)
    regressoes=""
    [ -d "tests/fuzz/regressoes/$nome" ] && regressoes="tests/fuzz/regressoes/$nome"
    echo "== $nome: $SEGUNDOS s"
    # shellcheck disable=SC2086
    "build-fuzz/tests/fuzz/fuzz_$nome" -max_total_time="$SEGUNDOS" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/falhas/$nome-" "$novos" "tests/fuzz/corpus/$nome" $regressoes
    rm -rf "$novos"
done
