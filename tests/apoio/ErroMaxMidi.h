// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/MaxMidi.h"

#include <string>

// The text of the toolkit error that operacao raises; empty when it raises none.
template <typename Operacao>
std::string erroMaxMidi(Operacao operacao)
{
    try {
        operacao();
    } catch (const EMaxMidiException& erro) {
        return erro.what();
    }
    return {};
}
