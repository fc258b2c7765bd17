// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>

// The focus mark of the skinned window: a ring of the face's blue light around
// the control that has the focus, round around the knob. It shows only while
// the keyboard is in use, so that mouse users keep a clean face. Being a focus
// frame, assistive technology skips it.
class MarcaFoco : public QFocusFrame {
public:
    // The mark lies over the window's controls; seguidos are the controls it marks.
    MarcaFoco(QWidget* janela, QList<QWidget*> seguidos);

    // Whether the keyboard is in use, so the mark may show.
    void setTeclado(bool emUso);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void seguir(QWidget* controle);
    void atualizar();

    QWidget* janela;
    QList<QWidget*> seguidos;
    QPointer<QWidget> marcado;
    bool teclado = false;
};
