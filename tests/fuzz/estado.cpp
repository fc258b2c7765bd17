// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the musician's state file: whatever it holds, every value read is
// one the program could have written, and writing it back reads the same.
#include "engine/Compassos.h"
#include "settings/ArquivoEstado.h"
#include "settings/Preset.h"

#include "engine/Andamento.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const EstadoMusico estado =
        arquivoEstado::decodificar(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    if (estado.tempo < tempoMinimo || estado.tempo > tempoMaximo)
        __builtin_trap();
    if (estado.compasso < 0 || estado.compasso >= static_cast<int>(compassos.size()))
        __builtin_trap();
    for (std::size_t i = 0; i < compassos.size(); ++i) {
        if (estado.acentos[i].batidas() != compassos[i].batidas)
            __builtin_trap();
    }
    if (!estado.preset.isEmpty() && problemaNome(estado.preset) != ProblemaNome::nenhum)
        __builtin_trap();
    if (arquivoEstado::decodificar(arquivoEstado::codificar(estado)) != estado)
        __builtin_trap();
    return 0;
}
