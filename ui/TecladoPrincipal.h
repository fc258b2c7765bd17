// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class MarcaFoco;
class TformPrincipal;
class QKeyEvent;
class QWheelEvent;
class QWidget;

// The main window's keys, whatever control has the focus: each works through
// the path its mouse counterpart takes (a click on the key it stands for, the
// knob's own turn, the signature list's own choice). Also the wheel over the
// knob, Tab through the controls in reading order with the focus mark shown
// from the first Tab to the next mouse press, and the focus passing between the
// start, stop and tap keys when one takes the other's place.
class TecladoPrincipal : public QObject {
public:
    // Owned by the window.
    explicit TecladoPrincipal(TformPrincipal* janela);

    // The controls Tab visits, in reading order.
    static QList<QWidget*> ordemFoco(const TformPrincipal* janela);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool tecla(const QKeyEvent* evento);
    void moverFoco(bool adiante);
    void girarRoda(const QWheelEvent* evento);
    void escolherCompasso(int indice);
    void passarFoco(QWidget* escondido);

    TformPrincipal* janela;
    MarcaFoco* marca;
    // Eighths of a degree turned on the wheel but not yet a whole notch.
    int restoRoda = 0;
};
