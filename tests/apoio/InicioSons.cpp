// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/InicioSons.h"

#include <algorithm>
#include <cmath>

// Finds the peak in one pass, then counts the quiet samples before each loud one in a second. A
// peak of 0.5 puts the threshold at 0.01; an all-zero recording gives no starts when pausa is
// above 0.
std::vector<std::size_t> iniciosSons(const std::vector<float>& amostras, std::size_t pausa)
{
    float pico = 0;
    for (float amostra : amostras)
        pico = std::max(pico, std::abs(amostra));
    const float limiar = pico / 50;
    std::vector<std::size_t> inicios;
    std::size_t silencio = 0;
    for (std::size_t i = 0; i < amostras.size(); ++i) {
        if (std::abs(amostras[i]) < limiar) {
            ++silencio;
            continue;
        }
        if (silencio >= pausa)
            inicios.push_back(i);
        silencio = 0;
    }
    return inicios;
}
