// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Preset.h"
#include "ui/ObservadorPainel.h"

#include <QDialog>
#include <QList>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

// The setlist window: the presets in their order with their tempo and time
// signature, the current one in bold, and
// keys to save the state as it is under a name, rename, delete, move up and
// down, recall (also Enter and a double click), import and export. Every change
// goes through the panel, so the face, the sound and the remote follow; a
// change from elsewhere (the remote, the keys) shows here at once.
class TformRepertorio : public QDialog, private ObservadorPainel {
    Q_OBJECT

public:
    explicit TformRepertorio(QWidget* pai);
    ~TformRepertorio() override;

    // Closes at once while the application is shutting down.
    int exec() override;

private:
    void painelMudou() override;
    QPushButton* criarBotao(const char* nome, const char* chaveTecla, const QKeySequence& atalho);
    // The place of the preset chosen in the list, or -1.
    int escolhido() const;
    void escolher(int indice);
    void mostrarBotoes();

    void salvar();
    void renomear();
    void excluir();
    void mover(int passo);
    void recuperar();
    void importar();
    void exportar();
    // A valid name asked in a box, the one typed offered again after a refusal;
    // nothing when cancelled. indice is the preset renamed, -1 for a new one.
    std::optional<QString> pedirNome(const QString& titulo, const QString& inicial, int indice);
    // A file chosen in the file window, for reading or for writing.
    std::optional<QString> pedirArquivo(bool gravar);

    QTreeWidget* lista;
    QLabel* vazia;
    QPushButton* btnSalvar;
    QPushButton* btnRenomear;
    QPushButton* btnExcluir;
    QPushButton* btnSubir;
    QPushButton* btnDescer;
    QPushButton* btnRecuperar;
    QPushButton* btnImportar;
    QPushButton* btnExportar;
    // What the list shows, to redraw it only when it changes.
    QList<Preset> mostrados;
    QString atualMostrado;
};
