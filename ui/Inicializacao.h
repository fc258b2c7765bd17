// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program: start-up, the main window's message loop, and the exit code.
int executarPrograma(int argc, char** argv);

// The start-up once the application object exists: the configured language,
// the windows, and the message loop until the application ends. An error that
// ends the start-up is shown in the standard error box; the result is 0.
int iniciarPrograma();
