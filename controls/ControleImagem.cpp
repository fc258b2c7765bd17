// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ControleImagem.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Shows a picture and turns Qt's mouse events into signals. The event handlers call the virtual
// MouseDown, MouseMove and MouseUp, whose versions here emit the signals, so an override that
// skips the base silences them. Painting runs from paintEvent through the virtual pintar to
// desenharFigura. A new picture, size or layout option also recomputes whether the control counts
// as opaque.
EstadoShift estadoDe(const QMouseEvent* evento)
{
    return {evento->buttons(), evento->modifiers()};
}

}  // namespace

ControleImagem::ControleImagem(QWidget* pai) : QWidget(pai)
{
    // Moves without a button held are mouse events too.
    setMouseTracking(true);
}

const QImage& ControleImagem::imagem() const
{
    return figura;
}

void ControleImagem::setImagem(const QImage& novaFigura)
{
    // One pixel format for every picture keeps painting on the fast path.
    figura = novaFigura.isNull() || !novaFigura.hasAlphaChannel()
                 ? novaFigura.convertToFormat(QImage::Format_RGB32)
                 : novaFigura.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Must follow the assignment: opacity depends on the new picture's size and alpha channel.
    atualizarOpacidade();
    update();
}

bool ControleImagem::centralizada() const
{
    return centro;
}

void ControleImagem::setCentralizada(bool sim)
{
    mudarDisposicao(centro, sim);
}

bool ControleImagem::esticada() const
{
    return esticar;
}

void ControleImagem::setEsticada(bool sim)
{
    mudarDisposicao(esticar, sim);
}

bool ControleImagem::transparente() const
{
    return transparencia;
}

void ControleImagem::setTransparente(bool sim)
{
    mudarDisposicao(transparencia, sim);
}

// opcao refers to the option member being set, so the three setters share one refresh.
void ControleImagem::mudarDisposicao(bool& opcao, bool valor)
{
    opcao = valor;
    atualizarOpacidade();
    update();
}

void ControleImagem::MouseDown(Qt::MouseButton botao, EstadoShift shift, int x, int y)
{
    Q_EMIT OnMouseDown(botao, shift, x, y);
}

void ControleImagem::MouseMove(EstadoShift shift, int x, int y)
{
    Q_EMIT OnMouseMove(shift, x, y);
}

void ControleImagem::MouseUp(Qt::MouseButton botao, EstadoShift shift, int x, int y)
{
    Q_EMIT OnMouseUp(botao, shift, x, y);
}

// Stretching wins over centring. A 40x20 picture centred in a 100x50 control starts at (30, 15); a
// larger picture gets a negative origin and is cut at the edges.
QRect ControleImagem::areaImagem() const
{
    if (esticar)
        return rect();
    // A picture drawn for a higher device pixel ratio takes its size in the
    // window's pixels.
    const QSize tamanho = figura.deviceIndependentSize().toSize();
    if (centro)
        return {(width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2, tamanho.width(),
                tamanho.height()};
    return {QPoint(0, 0), tamanho};
}

void ControleImagem::pintar(QPainter& pintor)
{
    desenharFigura(pintor, areaImagem());
}

bool ControleImagem::cobreControle() const
{
    return areaImagem().contains(rect());
}

void ControleImagem::desenharFigura(QPainter& pintor, const QRectF& destino) const
{
    // A picture without an alpha channel hides whatever is under it, so it needs no fill.
    if (!transparencia && figura.hasAlphaChannel())
        pintor.fillRect(destino, palette().window());
    pintor.drawImage(destino, figura);
}

void ControleImagem::atualizarOpacidade()
{
    // An opaque control spares its parents a repaint whenever it changes.
    const bool opaca =
        !figura.isNull() && cobreControle() && (!transparencia || !figura.hasAlphaChannel());
    // With this attribute Qt does not clear the background before paintEvent, so claiming it for a
    // picture that leaves gaps would show stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent, opaca);
}

void ControleImagem::paintEvent(QPaintEvent*)
{
    // pintar and its overrides may rely on a picture being present.
    if (figura.isNull())
        return;
    QPainter pintor(this);
    pintar(pintor);
}

void ControleImagem::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // A control that grows may no longer be covered by its picture.
    atualizarOpacidade();
}

void ControleImagem::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        cliqueIniciado = true;
    const QPoint ponto = evento->position().toPoint();
    MouseDown(evento->button(), estadoDe(evento), ponto.x(), ponto.y());
}

void ControleImagem::mouseMoveEvent(QMouseEvent* evento)
{
    const QPoint ponto = evento->position().toPoint();
    MouseMove(estadoDe(evento), ponto.x(), ponto.y());
}

void ControleImagem::mouseReleaseEvent(QMouseEvent* evento)
{
    const QPoint ponto = evento->position().toPoint();
    // The click comes before the release, as the buttons' users expect.
    if (evento->button() == Qt::LeftButton && cliqueIniciado) {
        cliqueIniciado = false;
        // Qt keeps sending the mouse to the widget that took the press, so the release may lie
        // outside; that cancels the click.
        if (rect().contains(ponto))
            Q_EMIT OnClick();
    }
    MouseUp(evento->button(), estadoDe(evento), ponto.x(), ponto.y());
}
