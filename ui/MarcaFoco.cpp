// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MarcaFoco.h"

#include "controls/ImagemGiratoria.h"

#include <QApplication>
#include <QPainter>

namespace {

// Room around the control for the ring and its glow.
constexpr int margem = 3;
const QColor brilho(60, 159, 220, 120);
const QColor anel(143, 214, 255);

}  // namespace

// Hears focus changes across the whole application, but seguir() marks only the listed controls.
// With this object as its context, the connection ends when the mark does.
MarcaFoco::MarcaFoco(QWidget* janela, QList<QWidget*> seguidos)
    : QFocusFrame(janela), janela(janela), seguidos(std::move(seguidos))
{
    setObjectName(QStringLiteral("marcaFoco"));
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* novo) { seguir(novo); });
}

void MarcaFoco::setTeclado(bool emUso)
{
    if (teclado == emUso)
        return;
    teclado = emUso;
    atualizar();
}

// The control is null when the application loses focus; that, like one outside the list, clears
// the mark. The filter leaves the old control first, so only the marked one is watched.
void MarcaFoco::seguir(QWidget* controle)
{
    if (marcado)
        marcado->removeEventFilter(this);
    marcado = seguidos.contains(controle) ? controle : nullptr;
    if (marcado)
        marcado->installEventFilter(this);
    atualizar();
}

void MarcaFoco::atualizar()
{
    if (!teclado || !marcado || !marcado->isVisible()) {
        hide();
        return;
    }
    // A control of 40 by 20 at (100, 50) in the window gives a frame of 46 by 26 at (97, 47).
    // mapTo() needs the window to be an ancestor of the control.
    const QRect area(marcado->mapTo(janela, QPoint(0, 0)), marcado->size());
    setGeometry(area.adjusted(-margem, -margem, margem, margem));
    raise();
    show();
    update();
}

bool MarcaFoco::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == marcado) {
        switch (evento->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            atualizar();
            break;
        default:
            break;
        }
    }
    // The control still gets the event.
    return false;
}

void MarcaFoco::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(Qt::NoBrush);
    // Half the 3-pixel pen, so the glow fills the margin from 0 to 3. The ring, 1 further in and
    // 1.5 wide, runs from 1.75 to 3.25.
    const QRectF fora = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QRectF dentro = fora.adjusted(1, 1, -1, -1);
    const bool redondo = qobject_cast<const ImagemGiratoria*>(marcado.data()) != nullptr;
    const auto desenhar = [&](const QRectF& contorno, const QColor& cor, qreal largura) {
        pintor.setPen(QPen(cor, largura));
        if (redondo)
            pintor.drawEllipse(contorno);
        else
            pintor.drawRoundedRect(contorno, 4, 4);
    };
    desenhar(fora, brilho, 3);
    desenhar(dentro, anel, 1.5);
}
