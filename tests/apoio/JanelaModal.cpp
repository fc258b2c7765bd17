// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/JanelaModal.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// The platform activates a shown window a little later, and keys only reach
// the focused control of the active window; a platform that never activates
// it still gets the action after this long.
constexpr int esperaMaximaAtivacaoMs = 2000;
constexpr int intervaloMs = 5;
}  // namespace

void quandoAbrirJanelaModal(std::function<void(QWidget*)> acao)
{
    // The windows open already are not the one awaited: the one whose answer
    // readies this one, or a modal window the test opened itself, is the
    // active modal window again the moment the box above it closes.
    QList<QPointer<QWidget>> abertas;
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (janela->isVisible())
            abertas << janela;
    }
    auto* espera = new QTimer();
    espera->setInterval(intervaloMs);
    QObject::connect(espera, &QTimer::timeout, [espera, acao, abertas, voltas = 0]() mutable {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible() || abertas.contains(janela))
            return;
        if (!janela->isActiveWindow() && ++voltas * intervaloMs < esperaMaximaAtivacaoMs)
            return;
        espera->stop();
        espera->deleteLater();
        acao(janela);
    });
    espera->start();
}

void clicarNaJanela(QWidget* janela, const char* botao)
{
    janela->findChild<QPushButton*>(QLatin1String(botao))->click();
}

void teclarNaJanela(QWidget* janela, Qt::Key tecla)
{
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == janela ? foco : janela, tecla);
}
