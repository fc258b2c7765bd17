// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Treinador.h"

#include "engine/Andamento.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace {

// Builds, reads, writes and applies the rule by which the tempo changes from bar to bar. Texts go
// through the same two factories as plain numbers, so a step or ramp trainer exists only with
// values those have checked. tempoDoCompasso keeps no state: the caller hands in the tempo so far
// and must store the result for the next bar.
bool tempoValido(int tempo)
{
    return tempo >= tempoMinimo && tempo <= tempoMaximo;
}

}  // namespace

std::optional<Treinador> Treinador::degraus(int passo, int cadaCompassos, int alvo, bool repetir)
{
    // A step of 0 would never reach its target, and at least one bar a step keeps tempoDoCompasso
    // from taking a remainder by zero.
    if (passo == 0 || std::abs(passo) > passoMaximo || cadaCompassos < 1 || cadaCompassos > compassosMaximos
        || !tempoValido(alvo))
        return std::nullopt;
    Treinador treinador;
    treinador.tipoTreino = Tipo::passo;
    treinador.variacao = passo;
    treinador.compassos = cadaCompassos;
    treinador.tempoAlvo = alvo;
    treinador.recomecar = repetir;
    return treinador;
}

std::optional<Treinador> Treinador::rampa(int porMinuto, int alvo, bool repetir)
{
    if (porMinuto == 0 || std::abs(porMinuto) > rampaMaxima || !tempoValido(alvo))
        return std::nullopt;
    Treinador treinador;
    treinador.tipoTreino = Tipo::rampa;
    treinador.variacao = porMinuto;
    treinador.tempoAlvo = alvo;
    treinador.recomecar = repetir;
    return treinador;
}

std::optional<Treinador> Treinador::deTexto(QStringView texto)
{
    if (texto == QLatin1String("off"))
        return Treinador();
    // Whole words one space apart, a sign on the change and numbers with no
    // leading zero: nothing else is one. Anchored to the whole text, which $
    // is not: it also matches before a final newline.
    static const QRegularExpression degrausTexto(QRegularExpression::anchoredPattern(
        QStringLiteral("step ([+-])([1-9][0-9]?) every ([1-9][0-9]?) to ([1-9][0-9]{1,2})( repeat)?")));
    // With no bar count in a ramp, the groups after the change sit one lower than in the step
    // form: 3 is the target, 4 the repeat.
    static const QRegularExpression rampaTexto(QRegularExpression::anchoredPattern(
        QStringLiteral("ramp ([+-])([1-9][0-9]?)/min to ([1-9][0-9]{1,2})( repeat)?")));
    const auto sinal = [](const QRegularExpressionMatch& achado) {
        return achado.captured(1) == QLatin1String("-") ? -1 : 1;
    };
    // The pattern checks only the form and lets two digits through; the range is left to degraus,
    // so "step +25 every 4 to 160" matches here and still comes back as nullopt.
    if (const QRegularExpressionMatch achado = degrausTexto.match(texto.toString()); achado.hasMatch())
        return degraus(sinal(achado) * achado.captured(2).toInt(), achado.captured(3).toInt(),
                       achado.captured(4).toInt(), achado.hasCaptured(5));
    if (const QRegularExpressionMatch achado = rampaTexto.match(texto.toString()); achado.hasMatch())
        return rampa(sinal(achado) * achado.captured(2).toInt(), achado.captured(3).toInt(), achado.hasCaptured(4));
    return std::nullopt;
}

QString Treinador::texto() const
{
    const QString repeticao = recomecar ? QStringLiteral(" repeat") : QString();
    // A negative number brings its own minus, but the plus has to be added: deTexto accepts no
    // change without a sign.
    const QString variacaoTexto = (variacao > 0 ? QStringLiteral("+") : QString()) + QString::number(variacao);
    switch (tipoTreino) {
    case Tipo::desligado: return QStringLiteral("off");
    case Tipo::passo:
        return QStringLiteral("step %1 every %2 to %3").arg(variacaoTexto).arg(compassos).arg(tempoAlvo) + repeticao;
    case Tipo::rampa: return QStringLiteral("ramp %1/min to %2").arg(variacaoTexto).arg(tempoAlvo) + repeticao;
    }
    return {};
}

QString Treinador::regra()
{
    return QStringLiteral("\"off\", \"step +N every M to T\" or \"ramp +N/min to T\", either with \" repeat\" after "
                          "it: N signed, 1 to %1 a step or %2 a minute; M 1 to %3 bars; T %4 to %5")
        .arg(passoMaximo)
        .arg(rampaMaxima)
        .arg(compassosMaximos)
        .arg(tempoMinimo)
        .arg(tempoMaximo);
}

Treinador::Tipo Treinador::tipo() const
{
    return tipoTreino;
}

int Treinador::passo() const
{
    return variacao;
}

int Treinador::cadaCompassos() const
{
    return compassos;
}

int Treinador::alvo() const
{
    return tempoAlvo;
}

bool Treinador::repetir() const
{
    return recomecar;
}

double Treinador::tempoDoCompasso(double atual, int inicio, int compasso, double minutos) const
{
    if (tipoTreino == Tipo::desligado || compasso <= 1)
        return atual;
    // Counted from bar 1: with a step every 4 bars the tempo changes at bars 5, 9 and 13, as (5 -
    // 1) % 4 is 0.
    if (tipoTreino == Tipo::passo && (compasso - 1) % compassos != 0)
        return atual;
    const bool subindo = variacao > 0;
    // Checked before the change, so the target tempo is played until the next step is due, or for
    // one bar on a ramp, before a repeat goes back to inicio. A tempo already past the target
    // counts as arrived and is not pulled back to it.
    const bool chegou = subindo ? atual >= tempoAlvo : atual <= tempoAlvo;
    if (chegou)
        return recomecar ? inicio : atual;
    // A ramp's change is per minute, so it is scaled by the length of the bar before: at +30 a
    // minute, a bar of 2 seconds adds 1. The fraction is kept, or short bars would add nothing.
    const double novo = atual + (tipoTreino == Tipo::passo ? variacao : variacao * minutos);
    // The last change is cut short at the target: 158 with a step of +5 towards 160 gives 160, not
    // 163.
    return subindo ? std::min<double>(novo, tempoAlvo) : std::max<double>(novo, tempoAlvo);
}
