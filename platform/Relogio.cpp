// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Relogio.h"

// Reads the system clock anew at each call, in local time.
QDateTime RelogioSistema::agora() const
{
    return QDateTime::currentDateTime();
}
