// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Inicializacao.h"

// Passes the arguments to executarPrograma and returns its result as exit code.
int main(int argc, char** argv)
{
    return executarPrograma(argc, argv);
}
