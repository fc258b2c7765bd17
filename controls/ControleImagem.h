// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/EstadoShift.h"

#include <QImage>
#include <QWidget>

// A control that shows a picture: at its top-left corner, centred or stretched
// over the control. A transparent control lets the picture's transparent pixels
// show what lies behind it; otherwise they show the window colour. The mouse
// operations are virtual so that derived controls react to a press or release
// before the signals reach the control's users.
class ControleImagem : public QWidget {
    Q_OBJECT

public:
    explicit ControleImagem(QWidget* pai = nullptr);

    const QImage& imagem() const;
    // Takes a copy; a null picture clears the control.
    void setImagem(const QImage& figura);
    bool centralizada() const;
    void setCentralizada(bool sim);
    bool esticada() const;
    void setEsticada(bool sim);
    bool transparente() const;
    void setTransparente(bool sim);

Q_SIGNALS:
    void OnMouseDown(Qt::MouseButton botao, EstadoShift shift, int x, int y);
    void OnMouseMove(EstadoShift shift, int x, int y);
    void OnMouseUp(Qt::MouseButton botao, EstadoShift shift, int x, int y);
    // A left press and release, both on this control.
    void OnClick();

protected:
    virtual void MouseDown(Qt::MouseButton botao, EstadoShift shift, int x, int y);
    virtual void MouseMove(EstadoShift shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton botao, EstadoShift shift, int x, int y);

    // Paints the picture, already known to be there; the painter is clipped to
    // the area being repainted.
    virtual void pintar(QPainter& pintor);
    // Whether the picture, where pintar puts it, covers the whole control.
    virtual bool cobreControle() const;
    // Draws the picture into the rectangle, over the window colour unless transparent.
    void desenharFigura(QPainter& pintor, const QRectF& destino) const;

    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QImage figura;
    bool centro = false;
    bool esticar = false;
    bool transparencia = false;
    bool cliqueIniciado = false;

    QRect areaImagem() const;
    void mudarDisposicao(bool& opcao, bool valor);
    void atualizarOpacidade();
};
