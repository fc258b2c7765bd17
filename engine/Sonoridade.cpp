// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Sonoridade.h"

#include <algorithm>

namespace {

// Turns a kind of click into the notes and velocity to send: the notes come from the chosen row of
// the kit table, the velocity from that click's own loudness scaled by the master volume.
// Percentages are clamped as they are set, so velocidade can multiply them without a range check.
int percentual(int valor)
{
    return std::clamp(valor, 0, 100);
}

}  // namespace

int indiceKit(QStringView nome)
{
    for (std::size_t i = 0; i < kits.size(); ++i) {
        if (nome == QLatin1String(kits[i].nome))
            return static_cast<int>(i);
    }
    return -1;
}

QStringList nomesKits()
{
    QStringList nomes;
    for (const Kit& kit : kits)
        nomes << QLatin1String(kit.nome);
    return nomes;
}

int Sonoridade::getKit() const
{
    return kit;
}

void Sonoridade::setKit(int indice)
{
    if (indice >= 0 && indice < static_cast<int>(kits.size()))
        kit = indice;
}

int Sonoridade::getVolume() const
{
    return volume;
}

void Sonoridade::setVolume(int valor)
{
    volume = percentual(valor);
}

int Sonoridade::getIntensidade(Som som) const
{
    return intensidades.at(static_cast<std::size_t>(som));
}

void Sonoridade::setIntensidade(Som som, int valor)
{
    intensidades.at(static_cast<std::size_t>(som)) = percentual(valor);
}

int Sonoridade::velocidade(Som som) const
{
    // Two percentages multiplied, so 0 to 10000, which is why the result is divided by 10000: 50
    // at volume 80 gives 4000, and (508000 + 5000) / 10000 is 51.
    const int produto = getIntensidade(som) * volume;
    if (produto == 0)
        return 0;
    // Rounded to the nearest: 100 % of 100 % is exactly 127.
    return std::max(1, (127 * produto + 5000) / 10000);
}

const std::array<int, 2>& Sonoridade::notas(Som som) const
{
    return kits.at(static_cast<std::size_t>(kit)).notas.at(static_cast<std::size_t>(som));
}
