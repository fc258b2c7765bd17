// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Dexception.h"
#include "common/Util.h"

#include <climits>
#include <gtest/gtest.h>

// Tests the exception classes and the integer formatting helper. Exceptions here are created with
// new, and whoever catches the pointer deletes it. The short message comes from what() and
// getMensagem(); the complete one adds the class and method after a line feed and a carriage
// return, in that order.
TEST(Excecoes, textoCompletoTemLfAntesDeCr)
{
    DException* erro = new DException(QStringLiteral("Falhou"), QStringLiteral("SaidaMIDI"),
                                      QStringLiteral("setDriver(int)"));
    EXPECT_STREQ(erro->what(), "Falhou");
    EXPECT_EQ(erro->getMensagem(), QStringLiteral("Falhou"));
    EXPECT_EQ(erro->getMensagemCompleta(), QStringLiteral("Falhou\n\rSaidaMIDI::setDriver(int)"));
    delete erro;
}

TEST(Excecoes, ponteiroDaBaseApanhaSubclasses)
{
    int apanhadas = 0;
    // The casts give both elements the one type the braced list needs. Deleting them as DException
    // relies on its destructor being virtual.
    for (DException* lancada :
         {static_cast<DException*>(new OutOfBoundsException(QStringLiteral("Fora"), 17,
                                                            QStringLiteral("SaidaMIDI"),
                                                            QStringLiteral("setDriver(int)"))),
          static_cast<DException*>(new FatalException(QStringLiteral("Fatal"), QStringLiteral("Sequenciador"),
                                                      QStringLiteral("Construtor()")))}) {
        try {
            throw lancada;
        } catch (DException* erro) {
            EXPECT_EQ(erro, lancada);
            ++apanhadas;
            delete erro;
        }
    }
    EXPECT_EQ(apanhadas, 2);
}

TEST(Excecoes, mensagemAcentuadaEmWhat)
{
    DException erro(QStringLiteral("Não há dispositivo"), QStringLiteral("C"), QStringLiteral("m()"));
    // what() returns bytes, and the accents survive only if those bytes are UTF-8.
    EXPECT_EQ(QString::fromUtf8(erro.what()), QStringLiteral("Não há dispositivo"));
}

TEST(Util, inteiroParaTexto)
{
    // INT_MIN has no positive counterpart in int, so a conversion that negates first would
    // overflow here.
    EXPECT_EQ(inteiroParaTexto(INT_MIN), QStringLiteral("-2147483648"));
    EXPECT_EQ(inteiroParaTexto(0), QStringLiteral("0"));
    EXPECT_EQ(inteiroParaTexto(15), QStringLiteral("15"));
    EXPECT_EQ(inteiroParaTexto(-7), QStringLiteral("-7"));
    EXPECT_EQ(inteiroParaTexto(1234567), QStringLiteral("1234567"));
}
