// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a language text into lines and entries.
#include "i18n/LinhasIdioma.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QByteArrayView texto(dados, qsizetype(tamanho));
    percorrerLinhasIdioma(texto, [&](const LinhaIdioma& linha) {
        // Every line is a view into the text it came from.
        if (linha.linha.data() < texto.data() || linha.linha.data() + linha.linha.size() > texto.data() + texto.size())
            __builtin_trap();
    });
    return 0;
}
