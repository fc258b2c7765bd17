// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;

// The controls of the language list dialog, as a test answers it.
struct ControlesListaIdiomas {
    QListWidget* lista;
    QPushButton* ok;
    QPushButton* cancelar;
    QStringList itens() const;
    // The selected row when the dialog opened, or -1.
    int selecionado() const;
};

// Runs acao on the language list dialog as soon as it is open.
void responderListaIdiomas(std::function<void(const ControlesListaIdiomas&)> acao);
