// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// The program's command line, read before anything else of the program runs:
// --help, --version and --verbose, besides Qt's own options (-platform,
// -display, -style, ...), which stay on the command line for QApplication.
struct LinhaComando {
    // Set when the command line has been answered on the terminal (the help,
    // the version, or what was wrong with it and the usage): the program
    // ends with this code (0, or 2 for a wrong command line) and starts nothing.
    std::optional<int> codigoSaida;
    // --verbose: the libraries' and the program's messages on standard error.
    bool verboso = false;
    // -platform: Qt is told which platform to use, display or none.
    bool plataformaEscolhida = false;
};

LinhaComando lerLinhaComando(int argc, char** argv);
