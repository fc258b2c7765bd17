// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/NomesBanner.h"

#include "banners/ErroComunicacaoException.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace nomesBanner {

namespace {

// Cuts the server's reply into addresses and reads dates from fixed positions in banner names.
// Each date goes through lerNumero three times, and a malformed name ends in
// std::invalid_argument, so callers never get an invalid QDate.
int lerNumero(QStringView nome, qsizetype inicio, qsizetype tamanho)
{
    if (nome.size() < inicio + tamanho)
        throw std::invalid_argument("banner name too short");
    const QStringView digitos = nome.mid(inicio, tamanho);
    if (!std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw std::invalid_argument("banner date field is not a number");
    return digitos.toInt();
}

}  // namespace

std::vector<QString> separarLista(const QString& corpo)
{
    // The pair comes first in the pattern, so a CRLF counts as one break and adds no empty line.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    const QStringList linhas = corpo.split(quebra);
    auto inicio = std::find_if(linhas.cbegin(), linhas.cend(), [](const QString& l) { return !l.isEmpty(); });
    if (inicio == linhas.cend())
        throw ErroComunicacaoException();
    // base() of the reverse iterator points just past the last non-empty line: "", "a", "", "b",
    // "" gives "a", "", "b".
    auto fim = std::find_if(linhas.crbegin(), linhas.crend(), [](const QString& l) { return !l.isEmpty(); }).base();
    return {inicio, fim};
}

bool nomeArquivoSeguro(const QString& nome)
{
    return !nome.isEmpty() && !nome.startsWith(QLatin1Char('.')) && !nome.contains(QLatin1Char('/')) &&
           !nome.contains(QLatin1Char('\\')) && !nome.contains(QChar(0)) && !nome.contains(QStringLiteral(".."));
}

QDate lerData(QStringView nome, qsizetype inicio)
{
    // The text runs day, month, year, but QDate takes the year first: 05032024 becomes 2024-03-05.
    const QDate data(lerNumero(nome, inicio + 4, 4), lerNumero(nome, inicio + 2, 2), lerNumero(nome, inicio, 2));
    if (!data.isValid())
        throw std::invalid_argument("impossible banner date");
    return data;
}

}  // namespace nomesBanner
