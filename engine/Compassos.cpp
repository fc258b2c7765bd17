// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Compassos.h"

// Looks up and lists the signatures of the compassos table, and gives the ticks of a beat.
int indiceCompasso(QStringView texto)
{
    for (std::size_t i = 0; i < compassos.size(); ++i) {
        if (texto == QLatin1String(compassos[i].texto))
            return static_cast<int>(i);
    }
    return -1;
}

QString textosCompassos()
{
    QStringList textos;
    for (const Compasso& compasso : compassos)
        textos << QLatin1String(compasso.texto);
    return textos.join(QStringLiteral(", "));
}

int pulsosPorBatidaDe(int unidade)
{
    // Any unit but 8 counts as a quarter note.
    return unidade == 8 ? 24 : 48;
}
