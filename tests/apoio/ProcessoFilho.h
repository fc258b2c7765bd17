// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <sys/types.h>

// A program run beside the test with fork and exec, its error output
// discarded. ThreadSanitizer follows a fork; after a QProcess start it no
// longer sees the starting thread's locks and atomics, so the test sound
// servers and their clients are started this way.
class ProcessoFilho {
public:
    // ambiente: NAME=value entries that add to or replace this process's
    // environment; saida: the file its standard output is written to, or none.
    ProcessoFilho(const QString& programa, const QStringList& argumentos, const QStringList& ambiente = {},
                  const QString& saida = {});
    // Ends the program: SIGTERM, then SIGKILL after 5 s.
    ~ProcessoFilho();
    ProcessoFilho(const ProcessoFilho&) = delete;
    ProcessoFilho& operator=(const ProcessoFilho&) = delete;

    bool rodando();
    // True when the program ended by itself with exit status 0 within the limit.
    bool terminouBem(int limiteMs);
    pid_t processo() const;

private:
    pid_t pid = -1;
    bool terminou = false;
    int estado = 0;  // as waitpid gives it, once terminou
};
