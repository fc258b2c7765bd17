// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <functional>

class TOrvelButton3D;

// What assistive technology sees of a picture button: a push button named by
// its accessible name, else by its caption, or a radio-like button when it is
// given a test of its checked state. Its press action clicks it as the mouse
// would.
class AcessivelBotaoImagem : public QAccessibleWidget {
public:
    explicit AcessivelBotaoImagem(TOrvelButton3D* botao, std::function<bool()> marcado = {});

    QString text(QAccessible::Text tipo) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& acao) override;

private:
    TOrvelButton3D* botao() const;

    std::function<bool()> marcado;
};
