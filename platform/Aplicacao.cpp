// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Aplicacao.h"

#include <QCoreApplication>
#include <QDialog>

#include <atomic>

namespace {

std::atomic<bool>& pedidoTermino()
{
    static std::atomic<bool> pedido{false};
    return pedido;
}

}  // namespace

void Aplicacao::solicitarTermino()
{
    pedidoTermino().store(true);
    // Queued, so a loop that is running (the main one or a modal one inside it)
    // ends when control returns to it, never in the middle of the caller.
    if (QCoreApplication* aplicacao = QCoreApplication::instance())
        QMetaObject::invokeMethod(aplicacao, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool Aplicacao::terminando()
{
    return pedidoTermino().load();
}

int Aplicacao::executarLacoMensagens()
{
    // The queued exit may already have been used up by a modal loop or by
    // processEvents before the message loop started; the flag still counts.
    if (terminando())
        return 0;
    return QCoreApplication::exec();
}

int Aplicacao::executarModal(QDialog& dialogo)
{
    if (terminando())
        return QDialog::Rejected;
    const int resultado = dialogo.QDialog::exec();
    // A termination request ends the dialog's loop without closing the window.
    if (terminando()) {
        dialogo.hide();
        return QDialog::Rejected;
    }
    return resultado;
}
