// SPDX-License-Identifier: GPL-3.0-or-later
// The banner server's list and the names and dates of the banners it names.
#include "banners/ErroComunicacaoException.h"
#include "banners/NomesBanner.h"

#include <stdexcept>

// The input is split as a list, and the end of each address is then read as a banner name with its
// two dates. A refused list ends the run normally.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    std::vector<QString> lista;
    try {
        lista = nomesBanner::separarLista(QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    } catch (const ErroComunicacaoException&) {
        return 0;
    }
    for (const QString& endereco : lista) {
        // An address shorter than a name is taken whole, so the calls below also get short names.
        const QString nome = endereco.right(nomesBanner::tamanhoNome);
        nomesBanner::nomeArquivoSeguro(nome);
        for (const qsizetype inicio : {nomesBanner::inicioVersao, nomesBanner::inicioValidade}) {
            // Caught for each date on its own, so that a bad first date doesn't keep the second
            // from being read.
            try {
                nomesBanner::lerData(nome, inicio);
            } catch (const std::invalid_argument&) {
            }
        }
    }
    return 0;
}
