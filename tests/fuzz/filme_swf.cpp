// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-movie check of a downloaded banner.
#include "banners/FilmeSwf.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    filmeSwfIntegro(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    return 0;
}
