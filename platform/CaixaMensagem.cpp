// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CaixaMensagem.h"

#include "platform/Aplicacao.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Sends each message or question to the replacement object when one is set, otherwise to a real Qt
// box. Both entry points test for shutdown first, so neither path is reached then. The pointer is
// shared without a lock and not owned here: a replacement must outlive its use, until definir
// swaps it out.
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

int escolherNaCaixaReal(const QString& titulo, const QString& texto, const QStringList& respostas)
{
    QMessageBox caixa(QMessageBox::NoIcon, titulo, texto, QMessageBox::NoButton);
    caixa.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> botoes;
    for (const QString& resposta : respostas)
        botoes << caixa.addButton(resposta, QMessageBox::AcceptRole);
    caixa.setDefaultButton(static_cast<QPushButton*>(botoes.constFirst()));
    // All buttons share one role, so Qt could not work out by itself which of several Esc should
    // press.
    caixa.setEscapeButton(botoes.constLast());
    Aplicacao::executarModal(caixa);
    const qsizetype escolhida = botoes.indexOf(caixa.clickedButton());
    // No clicked button, as when termination ends the loop, gives index -1 and so the last answer:
    // 2 out of three.
    return escolhida < 0 ? static_cast<int>(respostas.size()) - 1 : static_cast<int>(escolhida);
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

int CaixaMensagem::perguntar(const QString& titulo, const QString& texto, const QStringList& respostas)
{
    if (Aplicacao::terminando())
        return static_cast<int>(respostas.size()) - 1;
    if (CaixaMensagem* caixa = caixaEmUso())
        return caixa->escolher(titulo, texto, respostas);
    return escolherNaCaixaReal(titulo, texto, respostas);
}

// Handing back the previous pointer lets a caller restore it afterwards.
CaixaMensagem* CaixaMensagem::definir(CaixaMensagem* caixa)
{
    CaixaMensagem* anterior = caixaEmUso();
    caixaEmUso() = caixa;
    return anterior;
}
