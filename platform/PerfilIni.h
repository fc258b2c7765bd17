// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ArquivoLimitado.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <vector>

// Reads INI files with the Windows profile-string rules: section and key names
// compared without regard to ASCII case, blanks around names and values dropped,
// one pair of matching quotes removed, lines starting with ";" ignored, values cut
// at 2047 bytes, and the default for a missing file, section or key. Of two
// sections or keys with the same name the first wins. Values are raw bytes in the
// file's own single-byte code page. Files beyond the size limit count as missing.
namespace perfil {

constexpr int tamanhoMaximoValor = 2047;

struct Chave {
    QByteArrayView nome;
    QByteArrayView padrao;
};

// The values of several keys of one section, in the order asked, from one pass
// over the file that ends as soon as every key has its value or the section is over.
std::vector<QByteArray> lerTextos(const QString& arquivo, QByteArrayView secao, std::initializer_list<Chave> chaves,
                                  qint64 limite = arquivoLimitado::limitePadrao);

}  // namespace perfil
