// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/EncerrarProcesso.h"

#include <QProcess>

// Tries terminate, then kill, waiting up to five seconds after each, so a call can block for ten.
void encerrarProcesso(QProcess& processo)
{
    if (processo.state() == QProcess::NotRunning)
        return;
    processo.terminate();
    if (!processo.waitForFinished(5000)) {
        processo.kill();
        processo.waitForFinished(5000);
    }
}
