// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/ProcessoFilho.h"

#include <QString>

#include <memory>

// A JACK server of the test's own with the dummy backend (no sound card), and
// every JACK client of this process pointed at it.
class ServidorJack {
public:
    // Synchronous: each cycle waits for every client to finish the previous
    // one, which a recorder in a test needs (see the constructor). A server
    // whose clients are ended by a signal must not be: it goes on waiting for
    // the dead one and turns new clients away.
    enum class Ciclos { sincronos, assincronos };

    explicit ServidorJack(Ciclos ciclos = Ciclos::sincronos);
    ~ServidorJack();
    ServidorJack(const ServidorJack&) = delete;
    ServidorJack& operator=(const ServidorJack&) = delete;

    // True once clients can connect.
    bool ativo() const;

private:
    QString nome;
    std::unique_ptr<ProcessoFilho> jackd;
    bool pronto = false;
};
