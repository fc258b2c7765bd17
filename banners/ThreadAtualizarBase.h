#pragma once

#include <QThread>

// Runs the banner update once, away from the window thread, and ends. Nobody
// waits for it or deletes it: closing the program does not wait for a
// download.
class TThreadAtualizarBase : public QThread {
public:
    // criarSuspensa false starts the thread at once; otherwise start() does.
    explicit TThreadAtualizarBase(bool criarSuspensa);

protected:
    void run() override;
};
