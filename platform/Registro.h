// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The one place where the program's diagnostics go: the libraries' own
// messages (ALSA, JACK, FluidSynth, the browser engine, Qt) and the program's
// one-line reasons. They mean nothing to a user, so they are shown only when
// asked for (--verbose), on standard error.
namespace Registro {

// Shows what reaches the register from now on, or holds back only the last
// few. A fatal message is always shown, after those held back: the process
// ends with it, and they may say why.
void exibir(bool verboso);

// One line from origem (a library or part of the program). Any thread may
// call it, but never a real-time one: formatting and writing may block.
void escrever(const char* origem, const QString& texto);

}  // namespace Registro
