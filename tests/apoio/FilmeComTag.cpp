// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/FilmeComTag.h"

#include <QtEndian>

namespace {

QByteArray ui32(quint32 valor)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(valor, bytes.data());
    return bytes;
}

}  // namespace

QByteArray filmeComTag(const QByteArray& filme, int codigo, const QByteArray& corpoTag)
{
    // Bytes 4 to 7 hold the length of the whole uncompressed movie, its 8-byte header included,
    // hence the 8 taken off below.
    const quint32 declarado = qFromLittleEndian<quint32>(filme.constData() + 4);
    QByteArray corpo = filme.mid(8);
    if (filme.startsWith("CWS")) {
        // qUncompress wants the inflated length first, big-endian.
        QByteArray tamanho(4, '\0');
        qToBigEndian(declarado - 8, tamanho.data());
        corpo = qUncompress(tamanho + corpo);
    }
    corpo.truncate(declarado - 8);
    // The end tag is the last two bytes.
    QByteArray tag(2, '\0');
    // Six low bits all set mean that a 32-bit length follows; code 12 gives 0x033F, stored as 3F
    // 03.
    qToLittleEndian(static_cast<quint16>((codigo << 6) | 0x3F), tag.data());
    tag += ui32(static_cast<quint32>(corpoTag.size())) + corpoTag;
    corpo.insert(corpo.size() - 2, tag);
    return "FWS" + filme.mid(3, 1) + ui32(static_cast<quint32>(corpo.size() + 8)) + corpo;
}

QByteArray filmeComScriptVazio(const QByteArray& filme)
{
    // A single zero byte is an action list holding just its end marker.
    return filmeComTag(filme, 12, QByteArray(1, '\0'));
}
