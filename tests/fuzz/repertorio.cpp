// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a setlist file, as the start-up and an import read it: whatever it
// holds, a file read has only valid names, no two alike, and values the
// program could have written, and writing it back reads the same; a file
// refused gives no presets and says why.
#include "EstadoValido.h"
#include "settings/ArquivoRepertorio.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const arquivoRepertorio::Leitura lida = arquivoRepertorio::decodificar(
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    if (!lida.falha.isEmpty()) {
        if (!lida.presets.isEmpty())
            __builtin_trap();
        return 0;
    }
    QSet<QString> nomes;
    for (const Preset& preset : lida.presets) {
        if (problemaNome(preset.nome) != ProblemaNome::nenhum || nomes.contains(preset.nome))
            __builtin_trap();
        nomes.insert(preset.nome);
        const EstadoMusico& estado = preset.estado;
        if (!estadoValido(estado) || !estado.preset.isEmpty())
            __builtin_trap();
        const int pulsos = pulsosPorBatidaDe(compassos[static_cast<std::size_t>(estado.compasso)].unidade);
        if (!Subdivisao::permitida(estado.subdivisao.tipo(), pulsos))
            __builtin_trap();
    }
    const arquivoRepertorio::Leitura relida = arquivoRepertorio::decodificar(arquivoRepertorio::codificar(lida.presets));
    if (!relida.falha.isEmpty() || relida.presets != lida.presets)
        __builtin_trap();
    return 0;
}
