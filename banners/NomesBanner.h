// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <vector>

// What the banner server sends and what banner files are called: the list of
// addresses, the file name an address stands for, and the dates inside a name
// bnr_KKKIII?DDMMAAAA?DDMMAAAA.swf (kind, identity, version date, expiry date).
namespace nomesBanner {

constexpr qsizetype tamanhoNome = 32;
constexpr qsizetype tamanhoIdentidade = 10;
constexpr qsizetype inicioVersao = 11;
constexpr qsizetype inicioValidade = 20;

// One address per line; the empty lines before the first and after the last
// address go, those between them stay. Throws ErroComunicacaoException when
// there is no address at all, which counts as a failed request.
std::vector<QString> separarLista(const QString& corpo);

// The name comes from the server: it must name a file inside the folder.
bool nomeArquivoSeguro(const QString& nome);

// The DDMMAAAA date of a banner name starting at position inicio (from 0).
// Throws std::invalid_argument when the name is too short or the date is not one.
QDate lerData(QStringView nome, qsizetype inicio);

}  // namespace nomesBanner
