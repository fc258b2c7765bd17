// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Util.h"

#include <QStandardPaths>
#include <QTextStream>

// Formats integers as text and tells whether the pavucontrol mixer is on PATH.
QString inteiroParaTexto(int valor)
{
    QString texto;
    QTextStream fluxo(&texto);
    fluxo << valor;
    fluxo.flush();
    return texto;
}

bool windowsVistaOuPosterior()
{
    // An empty path means the program was not found.
    return !QStandardPaths::findExecutable(QStringLiteral("pavucontrol")).isEmpty();
}
