#pragma once

#include "apoio/ProcessoFilho.h"

#include <QString>

#include <memory>

// A JACK server of the test's own with the dummy backend (no sound card), and
// every JACK client of this process pointed at it.
class ServidorJack {
public:
    ServidorJack();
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
