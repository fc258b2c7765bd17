// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/AcessivelBotaoImagem.h"

#include "controls/CliqueSimulado.h"
#include "controls/Orvelbutton3d.h"

// Presents a picture button to Qt's accessibility framework. The optional marcado test fixes the
// role at construction and is called again at each state query, so the checked state is read
// fresh. The base is initialised first, so the role is chosen before the parameter is moved from.
AcessivelBotaoImagem::AcessivelBotaoImagem(TOrvelButton3D* botao, std::function<bool()> marcado)
    : QAccessibleWidget(botao, marcado ? QAccessible::RadioButton : QAccessible::PushButton),
      marcado(std::move(marcado))
{
}

TOrvelButton3D* AcessivelBotaoImagem::botao() const
{
    // The constructor accepts only this button type, which makes the cast valid.
    return static_cast<TOrvelButton3D*>(widget());
}

QString AcessivelBotaoImagem::text(QAccessible::Text tipo) const
{
    if (tipo == QAccessible::Name && widget()->accessibleName().isEmpty())
        return botao()->Text();
    return QAccessibleWidget::text(tipo);
}

QAccessible::State AcessivelBotaoImagem::state() const
{
    QAccessible::State estado = QAccessibleWidget::state();
    estado.pressed = botao()->Pressed();
    if (marcado) {
        estado.checkable = true;
        estado.checked = marcado();
    }
    return estado;
}

QStringList AcessivelBotaoImagem::actionNames() const
{
    // The base's actions stay listed because doAction passes them on.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AcessivelBotaoImagem::doAction(const QString& acao)
{
    if (acao == pressAction())
        clicarComoMouse(widget());
    else
        QAccessibleWidget::doAction(acao);
}
