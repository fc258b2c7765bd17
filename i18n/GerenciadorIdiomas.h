// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class Idioma;
class TformListaIdiomas;

// The process-wide language manager: finds the language files beside the program
// once, activates one language at start-up and answers every text and picture
// lookup from it. Its own messages are fixed English texts.
class GerenciadorIdiomas {
public:
    // The first call (from the main thread, with the application object in place)
    // scans the program folder.
    static GerenciadorIdiomas* getInstancia();

    // Start-up: activates the language whose display name is nome (any case),
    // or lets the user pick one. nullptr when none could be activated; the
    // application is then shutting down. A file error of the language propagates.
    Idioma* carregarIdioma(const QString& nome);
    // Lets the user pick a language in the list dialog and activates it; true when
    // one was activated.
    bool selecionarIdioma();
    // Activates language indice of the scan; the active one is not read again.
    // nullptr for an index outside the list.
    Idioma* ativarIdioma(int indice);

    // Lookups in the active language: "" and nullptr when there is none. Text
    // lookups are safe from other threads once start-up is over; pictures are
    // owned by the caller and asked for on the main thread.
    QString getTexto(const QString& secao, const QString& chave) const;
    // For texts newer than some language files: padrao (English) when the
    // active language has none.
    QString getTexto(const QString& secao, const QString& chave, const QString& padrao) const;
    QImage* getImagem(const QString& secao, const QString& chave);

private:
    GerenciadorIdiomas();
    void procurarIdiomas();

    Idioma* idiomaAtual;
    QStringList nomes;
    QStringList arquivos;
    int indiceAtual;
    TformListaIdiomas* formLista;
};
