// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a language text file and looking texts up in it.
#include "ArquivoDaEntrada.h"
#include "i18n/Idioma.h"
#include "platform/ErroArquivo.h"

#include <QFileInfo>

// Idioma takes folder and file name apart, so the path is split again. An ErroArquivo is an
// accepted outcome for a bad input; another exception ends the run. The lookups include sections
// and keys that are empty or unlikely to exist.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const QFileInfo arquivo(arquivoDaEntrada(dados, tamanho));
    try {
        const Idioma idioma(arquivo.absolutePath() + QLatin1Char('/'), arquivo.fileName(), QStringLiteral("nada.dat"));
        for (const char* secao : {"EspecificacaoIdioma", "geral", "CS1", ""})
            for (const char* chave : {"nomeIdioma", "nomeAplicacao", "k", ""})
                idioma.getTexto(QString::fromLatin1(secao), QString::fromLatin1(chave));
    } catch (const ErroArquivo&) {
    }
    return 0;
}
