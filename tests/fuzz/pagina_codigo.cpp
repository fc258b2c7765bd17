// SPDX-License-Identifier: GPL-3.0-or-later
// The single-byte code page of the INI and language files: every byte string
// must come back unchanged from its text.
#include "platform/PaginaCodigo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QByteArrayView bytes(dados, qsizetype(tamanho));
    if (textoPara1252(textoDe1252(bytes)) != bytes)
        __builtin_trap();
    return 0;
}
