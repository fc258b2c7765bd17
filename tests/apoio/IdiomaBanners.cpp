// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/IdiomaBanners.h"

#include "apoio/PastaTemporaria.h"
#include "i18n/GerenciadorIdiomas.h"
#include "platform/PaginaCodigo.h"

#include <gtest/gtest.h>

// Writes teste.idm, with the product and the banner list address filled in, and an empty
// teste.dat, then loads the language by the name given inside the file. A failed load is a fatal
// assertion, which returns from this function alone, so the caller must check for it.
void ativarIdiomaBanners(const PastaTemporaria& pasta, const QString& urlListaBanners, const QString& idProduto)
{
    // The two-argument arg fills both places in one pass, so a %2 inside idProduto stays as it is.
    const QString texto = QStringLiteral("[EspecificacaoIdioma]\r\nnomeIdioma=Teste\r\ncodAplicacao=Tactus1.0\r\n"
                                         "[geral]\r\nnomeAplicacao=Metronomo\r\natencaoCaption=Atencao\r\n"
                                         "erroEncontrarBanner=Nenhum banner\r\n"
                                         "[parametros]\r\nidProduto=%1\r\n"
                                         "[parametrosBannersServidor]\r\nurlListaBanners=%2\r\n")
                              .arg(idProduto, urlListaBanners);
    pasta.escrever(QStringLiteral("teste.idm"), textoPara1252(texto));
    pasta.escrever(QStringLiteral("teste.dat"), {});
    ASSERT_NE(GerenciadorIdiomas::getInstancia()->carregarIdioma(QStringLiteral("Teste")), nullptr);
}
