// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Preset.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The setlist as the program keeps it: the presets in the musician's order,
// written to their file (settings/ArquivoRepertorio.h) at every change. A
// change is made only once it is written, so the list and the file agree.
class Repertorio {
public:
    // How an imported preset is taken whose name the list has already.
    enum class Escolha { substituir, manterAmbos, pular };
    using Decisao = std::function<Escolha(const QString& nome)>;

    // What was wrong with the file at the start.
    struct Dano {
        QString falha;
        // Where the file was moved; empty when it could not be moved, and then
        // nothing is ever written over it.
        QString guardado;
    };

    // Reads the setlist from caminho; no file is an empty list. A file that
    // cannot be read is moved aside, beside itself with the suffix ".damaged"
    // (".damaged-2", ... when that is taken), before anything is written in
    // its place, and the list starts empty.
    explicit Repertorio(const QString& caminho);

    const QString& getCaminho() const;
    const std::optional<Dano>& getDano() const;
    const QList<Preset>& presets() const;
    QStringList nomes() const;
    // -1 for a name the list has not.
    int indice(const QString& nome) const;

    // Each one false when the file could not be written, the list left as it
    // was. The names given are valid (problemaNome), and a renamed preset's
    // new name is no other's.
    // A new preset at the end, or the one of that name overwritten in its place.
    bool salvar(const QString& nome, const EstadoMusico& estado);
    bool renomear(int indice, const QString& nome);
    bool excluir(int indice);
    // By passo places, within the list.
    bool mover(int indice, int passo);
    // Adds novos at the end; decidir says what becomes of each one whose name
    // the list has already: replacing that one in its place, added under the
    // first free name of "Name (2)", "Name (3)", ..., or left out.
    bool importar(const QList<Preset>& novos, const Decisao& decidir);

private:
    bool trocar(const QList<Preset>& nova);

    QString caminho;
    QList<Preset> lista;
    std::optional<Dano> dano;
};
