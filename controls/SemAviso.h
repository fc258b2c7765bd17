// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSignalBlocker>

// Sets a control's value without its change handler taking it for the user's.
template <typename Controle, typename Mudanca>
void semAviso(Controle* controle, Mudanca mudanca)
{
    const QSignalBlocker bloqueio(controle);
    mudanca(controle);
}
