// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ObservadorPainel.h"

#include <QDialog>
#include <QString>

class QGridLayout;
class QLabel;

// A modal window of the panel's settings, in rows of a text, its control and
// what the control's value reads. Every change applies at once and the window
// follows changes from elsewhere (the remote); Cancel, Esc or the close box
// bring back what was set when it opened (the window's reject), OK or Enter
// keep it. A window shows the panel's values in its painelMudou, without its
// controls' change handlers taking them for the user's.
class JanelaAjustes : public QDialog, private ObservadorPainel {
    Q_OBJECT

public:
    ~JanelaAjustes() override;

    // Closes at once with Cancel while the application is shutting down.
    int exec() override;

protected:
    // textos gives the window's texts by their key in its language section,
    // "titulo", "btnOk" and "btnCancelar" among them.
    JanelaAjustes(QWidget* pai, const QString& nome, QString (*textos)(const QString&));

    // A row: the text of the key names the control; valor, if any, stands after it.
    void adicionarLinha(const QString& chave, QWidget* controle, QLabel* valor = nullptr);
    // A bold heading over the rows after it.
    void adicionarTitulo(const QString& chave);
    // Last: the OK and Cancel keys, then the panel shown and followed.
    void concluir();

    QGridLayout* grade;
    QString (*const textos)(const QString&);
};
