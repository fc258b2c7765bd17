// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Configuracao.h"

// Starts the settings at their defaults through restaurarPadroes, which can restore them later.
Configuracao::Configuracao()
{
    restaurarPadroes();
}

void Configuracao::restaurarPadroes()
{
    idioma = QStringLiteral("English");
    driver = -1;
}
