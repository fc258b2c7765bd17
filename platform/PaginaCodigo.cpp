// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PaginaCodigo.h"

namespace {

// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined, which map
// to the C1 control of the same value as Windows does.
constexpr char16_t faixaC1[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t paraUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && faixaC1[byte - 0x80] != 0)
        return faixaC1[byte - 0x80];
    return byte;
}

}  // namespace

QString textoDe1252(QByteArrayView bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (char c : bytes)
        texto.append(QChar(paraUnicode(static_cast<unsigned char>(c))));
    return texto;
}

QByteArray textoPara1252(QStringView texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar c : texto) {
        char byte = '?';
        for (int b = 0; b < 256; ++b) {
            if (paraUnicode(static_cast<unsigned char>(b)) == c.unicode()) {
                byte = static_cast<char>(b);
                break;
            }
        }
        bytes.append(byte);
    }
    return bytes;
}
