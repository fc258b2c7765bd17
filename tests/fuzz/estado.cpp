// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the musician's state file: whatever it holds, every value read is
// one the program could have written, and writing it back reads the same.
#include "EstadoValido.h"
#include "settings/ArquivoEstado.h"
#include "settings/Preset.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const EstadoMusico estado =
        arquivoEstado::decodificar(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    if (!estadoValido(estado))
        __builtin_trap();
    if (!estado.preset.isEmpty() && problemaNome(estado.preset) != ProblemaNome::nenhum)
        __builtin_trap();
    if (arquivoEstado::decodificar(arquivoEstado::codificar(estado)) != estado)
        __builtin_trap();
    return 0;
}
