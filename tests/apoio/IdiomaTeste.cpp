// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/IdiomaTeste.h"

#include "apoio/PastaTemporaria.h"
#include "i18n/GerenciadorIdiomas.h"

#include <gtest/gtest.h>

// Appends secoes, byte for byte, to a header naming the language Teste, then loads it by that
// name; a failed load is a fatal test failure.
void ativarIdiomaTeste(const PastaTemporaria& pasta, const QByteArray& secoes)
{
    pasta.escrever(QStringLiteral("teste.idm"),
                   "[EspecificacaoIdioma]\r\nnomeIdioma=Teste\r\ncodAplicacao=Tactus1.0\r\n" + secoes);
    ASSERT_NE(GerenciadorIdiomas::getInstancia()->carregarIdioma(QStringLiteral("Teste")), nullptr);
}
