// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Acentos.h"

#include <algorithm>

namespace {

// One character a level, in the order of NivelAcento.
constexpr QLatin1StringView codigos("Xxo.");

}  // namespace

// Keeps a bar's accents as a list of levels and converts them to and from text. The order of
// codigos must match NivelAcento, because deTexto and texto cast between position and level, and
// alternar takes its length as the number of levels.
Acentos Acentos::padrao(int batidas)
{
    Acentos acentos;
    // Asking for 15 beats gives 12; a negative count gives an empty pattern, with no first beat to
    // accent.
    const int quantas = std::clamp(batidas, 0, batidasMaximas);
    acentos.niveis.assign(static_cast<std::size_t>(quantas), NivelAcento::normal);
    if (quantas > 0)
        acentos.niveis.front() = NivelAcento::forte;
    return acentos;
}

std::optional<Acentos> Acentos::deTexto(QStringView texto)
{
    if (texto.isEmpty() || texto.size() > batidasMaximas)
        return std::nullopt;
    Acentos acentos;
    for (const QChar caractere : texto) {
        const qsizetype posicao = codigos.indexOf(caractere);
        if (posicao < 0)
            return std::nullopt;
        acentos.niveis.push_back(static_cast<NivelAcento>(posicao));
    }
    return acentos;
}

QString Acentos::texto() const
{
    QString texto;
    for (const NivelAcento nivel : niveis)
        texto += codigos.at(static_cast<qsizetype>(nivel));
    return texto;
}

int Acentos::batidas() const
{
    return static_cast<int>(niveis.size());
}

NivelAcento Acentos::nivel(int batida) const
{
    // A beat outside the pattern throws std::out_of_range.
    return niveis.at(static_cast<std::size_t>(batida));
}

void Acentos::setNivel(int batida, NivelAcento nivel)
{
    niveis.at(static_cast<std::size_t>(batida)) = nivel;
}

void Acentos::alternar(int batida)
{
    // From silent, (3 + 1) % 4 is 0, strong again.
    const int proximo = (static_cast<int>(nivel(batida)) + 1) % static_cast<int>(codigos.size());
    setNivel(batida, static_cast<NivelAcento>(proximo));
}
