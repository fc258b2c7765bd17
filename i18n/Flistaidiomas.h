// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// The language list: a modal dialog with the language names, an OK and a Cancel
// picture button. Double-click or Enter closes it with OK, Esc or the close box
// with Cancel.
class TformListaIdiomas : public QDialog {
    Q_OBJECT

public:
    explicit TformListaIdiomas(QWidget* parent = nullptr);

    // Replaces the items; selecionado -1 selects nothing.
    void definirIdiomas(const QStringList& nomes, int selecionado);
    // The selected item's index, or -1.
    int idiomaSelecionado() const;

    // Closes at once with Cancel while the application is shutting down.
    int exec() override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormShow();
    void listaIdiomasDblClick();

    QListWidget* listaIdiomas;
    QPushButton* btnOk;
    QPushButton* btnCancelar;
};

// The application's language list window, created at start-up.
extern TformListaIdiomas* formListaIdiomas;
