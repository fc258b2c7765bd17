// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the Internet settings key from a registry export and the proxy from it.
#include "ArquivoDaEntrada.h"
#include "banners/GerenciadorComunicacao.h"
#include "platform/ConfiguracoesInternet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const std::optional<ChaveRegistro> chave = configuracoesInternet::lerArquivoReg(arquivoDaEntrada(dados, tamanho));
    if (chave)
        GerenciadorComunicacao::lerConfiguracaoProxy(chave);
    return 0;
}
