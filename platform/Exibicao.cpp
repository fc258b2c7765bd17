// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Exibicao.h"

#include <QtGlobal>

bool haExibicaoGrafica(bool plataformaEscolhida)
{
    return plataformaEscolhida || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString mensagemSemExibicao(const QString& programa)
{
    return QStringLiteral(
               "%1: no graphical display was found (neither DISPLAY nor WAYLAND_DISPLAY is set), "
               "so the metronome window cannot be shown.\n"
               "Start it from a desktop session, or host it in a virtual display with:\n"
               "    xvfb-run -s \"-screen 0 1024x768x24\" %1\n")
        .arg(programa);
}
