// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CaixaMensagem.h"

#include "platform/Aplicacao.h"

#include <QMessageBox>

namespace {

CaixaMensagem*& caixaEmUso()
{
    static CaixaMensagem* caixa = nullptr;
    return caixa;
}

void exibirCaixaReal(const QString& titulo, const QString& texto)
{
    QMessageBox caixa(QMessageBox::NoIcon, titulo, texto, QMessageBox::Ok);
    // Texts come from files and exceptions: never interpret them as markup.
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

}  // namespace

void CaixaMensagem::mostrar(const QString& titulo, const QString& texto)
{
    if (Aplicacao::terminando())
        return;
    if (CaixaMensagem* caixa = caixaEmUso())
        caixa->exibir(titulo, texto);
    else
        exibirCaixaReal(titulo, texto);
}

CaixaMensagem* CaixaMensagem::definir(CaixaMensagem* caixa)
{
    CaixaMensagem* anterior = caixaEmUso();
    caixaEmUso() = caixa;
    return anterior;
}
