// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;

// The application's termination request. A request sets the "shutting down" flag
// at once and ends the message loop when it next runs; the code that follows the
// request (the rest of start-up, say) still runs. While the flag is set, message
// boxes and modal dialogs of the system close at once instead of waiting for the
// user, as they do on a desktop whose quit message is pending.
class Aplicacao {
public:
    // Safe from any thread.
    static void solicitarTermino();
    // Whether termination was requested: the application is already shutting down.
    static bool terminando();
    // Runs the application's message loop until termination and returns its exit
    // code; returns 0 at once when termination was requested before it started.
    static int executarLacoMensagens();
    // Runs the dialog modally, as QDialog::exec does; Rejected at once while
    // shutting down, and hidden again when a termination request ends its loop.
    static int executarModal(QDialog& dialogo);
};
