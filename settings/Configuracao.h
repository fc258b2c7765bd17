// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The two settings that survive restarts.
class Configuracao {
public:
    Configuracao();
    void restaurarPadroes();

    QString idioma;
    int driver;  // index into the MIDI output's device names; -1 = none chosen yet
};
