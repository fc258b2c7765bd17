// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/CliqueSimulado.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Imitates a left click by sending a press and a release to the widget found under the middle of a
// control. Each event carries the point in the target's, the window's and the screen's
// coordinates. sendEvent returns after the handlers have run, so their effects are visible between
// the two.
void enviar(QWidget* alvo, QEvent::Type tipo, const QPoint& ponto, Qt::MouseButtons botoes)
{
    QMouseEvent evento(tipo, QPointF(ponto), QPointF(alvo->mapTo(alvo->window(), ponto)),
                       QPointF(alvo->mapToGlobal(ponto)), Qt::LeftButton, botoes, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &evento);
}

}  // namespace

void clicarComoMouse(QWidget* controle)
{
    if (!controle->isVisible())
        return;
    QWidget* janela = controle->window();
    const QPoint noJanela = controle->mapTo(janela, controle->rect().center());
    QWidget* alvo = janela->childAt(noJanela);
    // Nothing lies there, for instance when the control is itself a window without children.
    if (!alvo)
        return;
    const QPoint ponto = alvo->mapFrom(janela, noJanela);
    // The press may run a handler that takes the control away.
    const QPointer<QWidget> vivo(alvo);
    enviar(alvo, QEvent::MouseButtonPress, ponto, Qt::LeftButton);
    if (vivo)
        enviar(alvo, QEvent::MouseButtonRelease, ponto, Qt::NoButton);
}
