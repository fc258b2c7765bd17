// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/JanelaModal.h"

#include <QApplication>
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
    auto* espera = new QTimer();
    espera->setInterval(intervaloMs);
    QObject::connect(espera, &QTimer::timeout, [espera, acao, voltas = 0]() mutable {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible())
            return;
        if (!janela->isActiveWindow() && ++voltas * intervaloMs < esperaMaximaAtivacaoMs)
            return;
        espera->stop();
        espera->deleteLater();
        acao(janela);
    });
    espera->start();
}
