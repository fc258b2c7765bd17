// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/Esperar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

bool esperarAte(const std::function<bool()>& condicao, int limiteMs)
{
    // Wakes the loop now and then, for conditions that change without an event.
    QTimer despertador;
    despertador.start(2);
    QElapsedTimer decorrido;
    decorrido.start();
    while (!condicao() && decorrido.elapsed() < limiteMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condicao();
}

void processarEventos(int milissegundos)
{
    esperarAte([] { return false; }, milissegundos);
}
