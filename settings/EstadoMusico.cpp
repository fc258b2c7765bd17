// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/EstadoMusico.h"

// Gives each signature its default accents, sized to its beats.
EstadoMusico::EstadoMusico()
{
    for (std::size_t i = 0; i < compassos.size(); ++i)
        acentos[i] = Acentos::padrao(compassos[i].batidas);
}
