// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the settings keys of an INI file.
#include "ArquivoDaEntrada.h"
#include "platform/PerfilIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const std::vector<QByteArray> valores =
        perfil::lerTextos(arquivoDaEntrada(dados, tamanho), "geral", {{"driver", "-1"}, {"idioma", "English"}});
    for (const QByteArray& valor : valores) {
        if (valor.size() > perfil::tamanhoMaximoValor)
            __builtin_trap();
    }
    return 0;
}
