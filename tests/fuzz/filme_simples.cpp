// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the movies the strip draws itself: any banner file gets here.
#include "banners/FilmeSimples.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    QString motivo;
    FilmeSimples::ler(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)), motivo);
    return 0;
}
