// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Subdivisao.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// Decides on which ticks between two beats a click falls, and turns the kinds of division into
// texts and back. The table is indexed by the value of Tipo, so its order must follow the enum's:
// writing a text, reading one and listing the permitted ones all rest on it.
constexpr std::array<const char*, 5> textos = {"1", "2", "3", "4", "swing"};

}  // namespace

Subdivisao::Subdivisao(Tipo tipo, int swing)
    : tipoDivisao(tipo), percentualSwing(std::clamp(swing, swingReto, swingMaximo))
{
}

Subdivisao::Tipo Subdivisao::tipo() const
{
    return tipoDivisao;
}

int Subdivisao::swing() const
{
    return percentualSwing;
}

bool Subdivisao::soaNoPulso(int pulso, int pulsosPorBatida) const
{
    if (pulso <= 0 || pulso >= pulsosPorBatida)
        return false;
    switch (tipoDivisao) {
    case Tipo::nenhuma:
        return false;
    case Tipo::duas:
    case Tipo::tres:
    case Tipo::quatro: {
        // The enum values 1 to 3 stand for 2 to 4 parts. With 3 parts of 48 ticks, 16 and 32
        // sound, since 16 * 3 and 32 * 3 are multiples of 48.
        const int partes = static_cast<int>(tipoDivisao) + 1;
        return pulso * partes % pulsosPorBatida == 0;
    }
    // 67 % of 48 ticks is (3216 + 50) / 100 = 32, the tick of the last triplet; 50 % gives 24.
    case Tipo::swing:
        // The nearest tick: the grid has 48 steps to a quarter note.
        return pulso == (pulsosPorBatida * percentualSwing + 50) / 100;
    }
    return false;
}

bool Subdivisao::permitida(Tipo tipo, int pulsosPorBatida)
{
    return tipo != Tipo::quatro || pulsosPorBatida >= 48;
}

QString Subdivisao::texto(Tipo tipo)
{
    return QString::fromLatin1(textos.at(static_cast<std::size_t>(tipo)));
}

std::optional<Subdivisao::Tipo> Subdivisao::deTexto(QStringView texto)
{
    for (std::size_t i = 0; i < textos.size(); ++i) {
        if (texto == QLatin1String(textos[i]))
            return static_cast<Tipo>(i);
    }
    return std::nullopt;
}

QString Subdivisao::textosPermitidos(int pulsosPorBatida)
{
    QStringList permitidos;
    for (std::size_t i = 0; i < textos.size(); ++i) {
        if (permitida(static_cast<Tipo>(i), pulsosPorBatida))
            permitidos << QLatin1String(textos[i]);
    }
    return permitidos.join(QStringLiteral(", "));
}
