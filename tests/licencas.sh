#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project names its licence in an SPDX line within
# its first two lines (the second after a #! line or an XML declaration),
# but the package's copyright file, which names them all:
#   licencas.sh SOURCE
set -eu
cd "$1"
sem_linha=$(find . \( -path ./.git -o -path ./build -o -path './build-*' -o -name node_modules \) -prune \
    -o -path ./instalacao/copyright.in -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt -o -name '*.cmake' -o -name '*.sh' -o -name '*.py' \
       -o -name '*.svg' -o -name '*.in' -o -name '*.supp' -o -path ./.ci/run \) -print | sort |
    while read -r arquivo; do
        head -n 2 "$arquivo" | grep -q 'SPDX-License-Identifier: ' || echo "$arquivo"
    done)
if [ -n "$sem_linha" ]; then
    echo "No SPDX-License-Identifier line at the top of:"
    echo "$sem_linha"
    exit 1
fi
