// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding the pictures of a language's picture file.
#include "platform/ImagemJpeg.h"

#include <QImage>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QImage imagem = decodificarJpeg(QByteArrayView(dados, qsizetype(tamanho)));
    if (!imagem.isNull() && imagem.sizeInBytes() > limiteBytesImagem)
        __builtin_trap();
    return 0;
}
