// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ErroPadrao.h"

#include "common/Dexception.h"
#include "platform/CaixaMensagem.h"

#include <QGuiApplication>
#include <exception>

void mostrarExcecaoAtual()
{
    QString mensagem;
    try {
        throw;
    } catch (DException* erro) {
        mensagem = erro->getMensagem();
        delete erro;
    } catch (const std::exception& erro) {
        mensagem = QString::fromUtf8(erro.what());
    } catch (...) {
    }
    CaixaMensagem::mostrar(QGuiApplication::applicationDisplayName(), mensagem);
}
