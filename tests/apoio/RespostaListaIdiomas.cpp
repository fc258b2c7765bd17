// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/RespostaListaIdiomas.h"

#include "apoio/JanelaModal.h"

#include <QListWidget>
#include <QPushButton>

// Waits for a modal window, looks up the language list's controls by object name and hands them to
// the test's action, which can read the rows and the selection through them.
QStringList ControlesListaIdiomas::itens() const
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos.append(lista->item(i)->text());
    return textos;
}

int ControlesListaIdiomas::selecionado() const
{
    return lista->selectedItems().isEmpty() ? -1 : lista->row(lista->selectedItems().first());
}

void responderListaIdiomas(std::function<void(const ControlesListaIdiomas&)> acao)
{
    // acao is captured by copy because it runs later, from the dialog's event loop.
    quandoAbrirJanelaModal([acao](QWidget* janela) {
        acao({janela->findChild<QListWidget*>(QStringLiteral("listaIdiomas")),
              janela->findChild<QPushButton*>(QStringLiteral("btnOk")),
              janela->findChild<QPushButton*>(QStringLiteral("btnCancelar"))});
    });
}
