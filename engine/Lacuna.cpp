// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Lacuna.h"

#include <QRegularExpression>

// Builds, reads, writes and applies the rule that decides which bars are muted. deTexto leaves the
// range checks to the two factories, so text and direct calls meet the same limits, and what texto
// writes reads back as an equal value. muda keeps no state: the caller supplies the bar number and
// the draw.
std::optional<Lacuna> Lacuna::alternada(int tocar, int calar)
{
    if (tocar < 1 || tocar > compassosMaximos || calar < 1 || calar > compassosMaximos)
        return std::nullopt;
    Lacuna lacuna;
    lacuna.tipoLacuna = Tipo::alternada;
    lacuna.tocados = tocar;
    lacuna.calados = calar;
    return lacuna;
}

std::optional<Lacuna> Lacuna::aleatoria(int probabilidade)
{
    if (probabilidade < 0 || probabilidade > 100)
        return std::nullopt;
    Lacuna lacuna;
    lacuna.tipoLacuna = Tipo::aleatoria;
    lacuna.percentual = probabilidade;
    return lacuna;
}

std::optional<Lacuna> Lacuna::deTexto(QStringView texto)
{
    if (texto == QLatin1String("off"))
        return Lacuna();
    // Numbers as they are written, with no leading zero. Anchored to the whole
    // text, which $ is not: it also matches before a final newline.
    static const QRegularExpression alternadaTexto(
        QRegularExpression::anchoredPattern(QStringLiteral("play ([1-9][0-9]?) mute ([1-9][0-9]?)")));
    static const QRegularExpression aleatoriaTexto(
        QRegularExpression::anchoredPattern(QStringLiteral("random (0|[1-9][0-9]{0,2})")));
    // The pattern limits only the digits; "play 20 mute 1" matches and is then refused by
    // alternada.
    if (const QRegularExpressionMatch achado = alternadaTexto.match(texto.toString()); achado.hasMatch())
        return alternada(achado.captured(1).toInt(), achado.captured(2).toInt());
    // Likewise, "random 101" matches but aleatoria refuses it.
    if (const QRegularExpressionMatch achado = aleatoriaTexto.match(texto.toString()); achado.hasMatch())
        return aleatoria(achado.captured(1).toInt());
    return std::nullopt;
}

QString Lacuna::texto() const
{
    switch (tipoLacuna) {
    case Tipo::desligada: return QStringLiteral("off");
    case Tipo::alternada: return QStringLiteral("play %1 mute %2").arg(tocados).arg(calados);
    case Tipo::aleatoria: return QStringLiteral("random %1").arg(percentual);
    }
    return {};
}

QString Lacuna::regra()
{
    return QStringLiteral("\"off\", \"play P mute Q\" (1 to %1 bars each) or \"random N\" (0 to 100 %)")
        .arg(compassosMaximos);
}

Lacuna::Tipo Lacuna::tipo() const
{
    return tipoLacuna;
}

int Lacuna::tocar() const
{
    return tocados;
}

int Lacuna::calar() const
{
    return calados;
}

int Lacuna::probabilidade() const
{
    return percentual;
}

bool Lacuna::muda(int compasso, int sorteio) const
{
    switch (tipoLacuna) {
    case Tipo::desligada: return false;
    // With 3 played and 1 muted, bar 4 gives 3 % 4 = 3 and is muted, and bar 5 gives 0 and plays.
    // Bars numbered below 1 are not muted.
    case Tipo::alternada: return compasso >= 1 && (compasso - 1) % (tocados + calados) >= tocados;
    // At 25, draws 0 to 24 mute the bar; 0 mutes none and 100 mutes every draw up to 99.
    case Tipo::aleatoria: return sorteio < percentual;
    }
    return false;
}
