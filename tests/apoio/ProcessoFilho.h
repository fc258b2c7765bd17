#pragma once

#include <QStringList>

#include <sys/types.h>

// A program run beside the test with fork and exec, its output discarded.
// ThreadSanitizer follows a fork; after a QProcess start it no longer sees the
// starting thread's locks and atomics, so the JACK test server is started
// this way.
class ProcessoFilho {
public:
    // ambiente: NAME=value entries that add to or replace this process's environment.
    ProcessoFilho(const QString& programa, const QStringList& argumentos, const QStringList& ambiente = {});
    // Ends the program: SIGTERM, then SIGKILL after 5 s.
    ~ProcessoFilho();
    ProcessoFilho(const ProcessoFilho&) = delete;
    ProcessoFilho& operator=(const ProcessoFilho&) = delete;

    bool rodando();

private:
    pid_t pid = -1;
    bool terminou = false;
};
