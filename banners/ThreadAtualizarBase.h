// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>

// Runs the banner update once, away from the window thread, ends, and is
// deleted by the window thread's event loop. Nobody waits for it: closing the
// program does not wait for a download.
class TThreadAtualizarBase : public QThread {
public:
    // criarSuspensa false starts the thread at once; otherwise start() does.
    explicit TThreadAtualizarBase(bool criarSuspensa);

protected:
    void run() override;
};
