#include "platform/Relogio.h"

QDateTime RelogioSistema::agora() const
{
    return QDateTime::currentDateTime();
}
