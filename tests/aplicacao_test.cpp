// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/CaixaMensagemGravada.h"
#include "apoio/JanelaModal.h"
#include "platform/Aplicacao.h"
#include "platform/CaixaMensagem.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Termino, pedidoAntesDoLacoTerminaSemEntrarNele)
{
    // Holds only while no earlier test in the same process has left a request standing.
    EXPECT_FALSE(Aplicacao::terminando());
    Aplicacao::solicitarTermino();
    EXPECT_TRUE(Aplicacao::terminando());
    // The queued exit may be used up before the message loop starts.
    QCoreApplication::processEvents();
    // The request has to be remembered apart from the queued exit: with that event already spent,
    // a loop waiting for it would never return and the test would hang here.
    EXPECT_EQ(Aplicacao::executarLacoMensagens(), 0);
}

TEST(Termino, pedidoDentroDoLacoOTermina)
{
    bool continuou = false;
    // A zero timer fires only once events are processed, so the request is made from inside the
    // running loop.
    QTimer::singleShot(0, [&] {
        Aplicacao::solicitarTermino();
        // Reached only if the request returns to its caller instead of ending the program on the
        // spot.
        continuou = true;
    });
    EXPECT_EQ(Aplicacao::executarLacoMensagens(), 0);
    EXPECT_TRUE(continuou);
    EXPECT_TRUE(Aplicacao::terminando());
}

TEST(Termino, pedidoDeOutraThread)
{
    // Declared outside the callback so that it outlives it: destroying a thread that was not
    // joined would end the program.
    std::thread outra;
    QTimer::singleShot(0, [&] { outra = std::thread(Aplicacao::solicitarTermino); });
    EXPECT_EQ(Aplicacao::executarLacoMensagens(), 0);
    outra.join();
}

TEST(Termino, caixasNaoAparecemDuranteOTermino)
{
    CaixaMensagemGravada caixa;
    CaixaMensagem::mostrar(QStringLiteral("a"), QStringLiteral("antes"));
    Aplicacao::solicitarTermino();
    CaixaMensagem::mostrar(QStringLiteral("a"), QStringLiteral("depois"));
    ASSERT_EQ(caixa.mensagens.size(), 1);
    EXPECT_EQ(caixa.mensagens[0].texto, QStringLiteral("antes"));
}

TEST(Caixa, caixaRealSemIconeComUmOk)
{
    QString titulo;
    QString texto;
    // Starts as a value the box must not have, so the check below fails if the callback never ran.
    QMessageBox::Icon icone = QMessageBox::Critical;
    QMessageBox::StandardButtons botoes;
    // Set up before the box is shown, because a modal box holds up the caller until the callback
    // clicks its button.
    quandoAbrirJanelaModal([&](QWidget* janela) {
        auto* caixa = qobject_cast<QMessageBox*>(janela);
        ASSERT_NE(caixa, nullptr);
        titulo = caixa->windowTitle();
        texto = caixa->text();
        icone = caixa->icon();
        botoes = caixa->standardButtons();
        caixa->buttons().constFirst()->click();
    });
    CaixaMensagem::mostrar(QStringLiteral("Internationalization"), QStringLiteral("<b>one</b>\ntwo"));
    EXPECT_EQ(titulo, QStringLiteral("Internationalization"));
    EXPECT_EQ(texto, QStringLiteral("<b>one</b>\ntwo"));
    EXPECT_EQ(icone, QMessageBox::NoIcon);
    EXPECT_EQ(botoes, QMessageBox::Ok);
}

TEST(Caixa, gravadaRestauraAAnterior)
{
    CaixaMensagemGravada externa;
    {
        CaixaMensagemGravada interna;
        CaixaMensagem::mostrar(QStringLiteral("t"), QStringLiteral("1"));
        EXPECT_EQ(interna.mensagens.size(), 1);
    }
    CaixaMensagem::mostrar(QStringLiteral("t"), QStringLiteral("2"));
    // Exactly one: "1" went to the inner recorder alone, and "2" came here once that one was gone.
    ASSERT_EQ(externa.mensagens.size(), 1);
    EXPECT_EQ(externa.mensagens[0].texto, QStringLiteral("2"));
}

}  // namespace
