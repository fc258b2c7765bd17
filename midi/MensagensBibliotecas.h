// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Sends what ALSA, JACK and FluidSynth print about their work to the program's
// register instead of the terminal. Once per process is enough; later calls do
// nothing.
void encaminharMensagensBibliotecas();

// While it exists, the errors FluidSynth reports on this thread are also kept
// here, because its calls that fail say why only in its log.
class ErrosFluidSynth {
public:
    ErrosFluidSynth();
    ~ErrosFluidSynth();
    ErrosFluidSynth(const ErrosFluidSynth&) = delete;
    ErrosFluidSynth& operator=(const ErrosFluidSynth&) = delete;

    // The errors reported since the last call, joined; empty when none.
    std::string tomar();
    // FluidSynth's log, on whichever thread logs.
    static void registrar(int nivel, const char* mensagem, void* dados);

private:
    ErrosFluidSynth* anterior;
    std::vector<std::string> mensagens;
};
