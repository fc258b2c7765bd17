// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/JanelaModal.h"
#include "i18n/Flistaidiomas.h"
#include "platform/Aplicacao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the language list dialog as a user would and checks its layout, its result and the index
// it reports. The constructor fills the dialog with three languages and finds its controls by
// object name. Most behaviour is tested through executar(), which arranges an action to run once
// the modal dialog is open and then blocks in exec() until that action has closed it. Accepting
// must leave the chosen row readable afterwards, while Esc, closing the window and a request to
// end the program must all count as a rejection.
class ListaIdiomas : public ::testing::Test {
protected:
    ListaIdiomas()
    {
        // -1 starts with no row selected, so a test that expects a choice has to make it.
        dialogo.definirIdiomas({QStringLiteral("English"), QStringLiteral("Português"), QStringLiteral("Deutsch")},
                               -1);
        // findChild gives null when the name or the type does not match, and the tests use these
        // pointers unchecked: renaming a control in the dialog breaks them all.
        lista = dialogo.findChild<QListWidget*>(QStringLiteral("listaIdiomas"));
        ok = dialogo.findChild<QPushButton*>(QStringLiteral("btnOk"));
        cancelar = dialogo.findChild<QPushButton*>(QStringLiteral("btnCancelar"));
    }

    // Shows the dialog modally, lets acao answer it once open, returns its result.
    int executar(const std::function<void()>& acao)
    {
        // Arranged before exec(), which does not return while the dialog is open. For the same
        // reason acao has to end the dialog, or the test hangs here.
        quandoAbrirJanelaModal([acao](QWidget*) { acao(); });
        return dialogo.exec();
    }

    void tecla(QWidget* alvo, int codigo)
    {
        // Only the press is sent, straight to alvo and handled before sendEvent returns, so the
        // dialog may already be closed by then.
        QKeyEvent pressao(QEvent::KeyPress, codigo, Qt::NoModifier);
        QApplication::sendEvent(alvo, &pressao);
    }

    void cliqueDuplo(int linha)
    {
        // Item rectangles are in viewport coordinates, which is why the events go to the viewport
        // and not to the list itself.
        const QPoint ponto = lista->visualItemRect(lista->item(linha)).center();
        const QPoint global = lista->viewport()->mapToGlobal(ponto);
        // The order a real double click produces: the second press arrives as MouseButtonDblClick,
        // followed by its own release.
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // The last button argument is what is still held after the event, so it is empty on a
            // release.
            QMouseEvent evento(tipo, ponto, global, Qt::LeftButton,
                               tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(lista->viewport(), &evento);
        }
    }

    TformListaIdiomas dialogo;
    // This and the two buttons belong to dialogo and die with it; they must not be deleted here.
    QListWidget* lista;
    QPushButton* ok;
    QPushButton* cancelar;
};

TEST_F(ListaIdiomas, disposicao)
{
    EXPECT_EQ(dialogo.size(), QSize(236, 252));
    // The numbers share a margin of 13: the list ends at 13 + 210 = 223, as Cancel does at 175 +
    // 48, leaving 13 of the 236; the buttons end at 214 + 25 = 239, leaving 13 of the 252.
    EXPECT_EQ(lista->geometry(), QRect(13, 15, 210, 185));
    EXPECT_EQ(ok->geometry(), QRect(95, 214, 75, 25));
    EXPECT_EQ(cancelar->geometry(), QRect(175, 214, 48, 25));
    EXPECT_TRUE(dialogo.windowTitle().isEmpty());
    for (QPushButton* botao : {ok, cancelar}) {
        EXPECT_TRUE(botao->text().isEmpty());
        EXPECT_FALSE(botao->icon().isNull());
        EXPECT_EQ(botao->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(lista->visualItemRect(lista->item(0)).height(), 13);
}

TEST_F(ListaIdiomas, itensESelecaoInicial)
{
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->item(1)->text(), QStringLiteral("Português"));
    EXPECT_EQ(dialogo.idiomaSelecionado(), -1);
    // A second call replaces the items instead of adding to them: three become two, not five.
    dialogo.definirIdiomas({QStringLiteral("A"), QStringLiteral("B")}, 1);
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(dialogo.idiomaSelecionado(), 1);
}

TEST_F(ListaIdiomas, aoMostrarOFocoVaiParaALista)
{
    // Focus and default button are read while the dialog is open and checked after it closes.
    // Starting from false makes the test fail if the action never ran.
    bool focoNaLista = false;
    bool okPadrao = false;
    executar([&] {
        focoNaLista = dialogo.focusWidget() == lista;
        okPadrao = ok->isDefault();
        cancelar->click();
    });
    EXPECT_TRUE(focoNaLista);
    EXPECT_TRUE(okPadrao);
}

TEST_F(ListaIdiomas, okComSelecao)
{
    EXPECT_EQ(executar([&] {
                  lista->setCurrentRow(2);
                  ok->click();
              }),
              QDialog::Accepted);
    // The choice must outlive the closing, since a caller can read it only after exec() returns.
    EXPECT_EQ(dialogo.idiomaSelecionado(), 2);
    EXPECT_FALSE(dialogo.isVisible());
}

TEST_F(ListaIdiomas, cancelar)
{
    EXPECT_EQ(executar([&] {
                  // A row is selected, so the rejection comes from the button and not from the
                  // lack of a choice.
                  lista->setCurrentRow(1);
                  cancelar->click();
              }),
              QDialog::Rejected);
}

TEST_F(ListaIdiomas, cliqueDuploEhOk)
{
    // No row is set beforehand: the double click has to select row 1 as well as accept it.
    EXPECT_EQ(executar([&] { cliqueDuplo(1); }), QDialog::Accepted);
    EXPECT_EQ(dialogo.idiomaSelecionado(), 1);
}

TEST_F(ListaIdiomas, enterNaListaEhOk)
{
    EXPECT_EQ(executar([&] {
                  lista->setCurrentRow(0);
                  tecla(lista, Qt::Key_Return);
              }),
              QDialog::Accepted);
    EXPECT_EQ(dialogo.idiomaSelecionado(), 0);
}

TEST_F(ListaIdiomas, escEhCancelar)
{
    EXPECT_EQ(executar([&] {
                  lista->setCurrentRow(0);
                  tecla(lista, Qt::Key_Escape);
              }),
              QDialog::Rejected);
}

TEST_F(ListaIdiomas, fecharAJanelaEhCancelar)
{
    EXPECT_EQ(executar([&] {
                  lista->setCurrentRow(0);
                  dialogo.close();
              }),
              QDialog::Rejected);
}

TEST_F(ListaIdiomas, terminoPendenteFechaDeImediato)
{
    // Requested before the dialog opens, so exec() must return by itself; no action is arranged to
    // close it.
    Aplicacao::solicitarTermino();
    EXPECT_EQ(dialogo.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialogo.isVisible());
}

TEST_F(ListaIdiomas, terminoPedidoComODialogoAbertoFechaODialogo)
{
    EXPECT_EQ(executar([&] {
                  lista->setCurrentRow(0);
                  // Here the request comes from inside the running modal loop, and it wins over
                  // the selected row.
                  Aplicacao::solicitarTermino();
              }),
              QDialog::Rejected);
    EXPECT_FALSE(dialogo.isVisible());
}

TEST_F(ListaIdiomas, setasEscolhemEEnterConfirmaComAsTeclasNasDicas)
{
    dialogo.definirIdiomas({QStringLiteral("English"), QStringLiteral("Português"), QStringLiteral("Deutsch")}, 0);
    EXPECT_EQ(executar([&] {
                  QWidget* foco = dialogo.focusWidget();
                  // From row 0, Down, Down and Up pass through 1 and 2 and back to 1, the index
                  // expected below.
                  QTest::keyClick(foco, Qt::Key_Down);
                  QTest::keyClick(foco, Qt::Key_Down);
                  QTest::keyClick(foco, Qt::Key_Up);
                  QTest::keyClick(foco, Qt::Key_Return);
              }),
              QDialog::Accepted);
    EXPECT_EQ(dialogo.idiomaSelecionado(), 1);
    EXPECT_EQ(ok->toolTip(), QStringLiteral("OK (Enter)"));
    EXPECT_EQ(cancelar->toolTip(), QStringLiteral("Cancel (Esc)"));
    // The picture buttons have no caption: assistive technology reads these names.
    EXPECT_EQ(ok->accessibleName(), QStringLiteral("OK"));
    EXPECT_EQ(cancelar->accessibleName(), QStringLiteral("Cancel"));
}

}  // namespace
