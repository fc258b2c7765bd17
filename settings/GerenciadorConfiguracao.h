#pragma once

#include "settings/Configuracao.h"

#include <QString>

// Reads the INI file at construction, writes it on request, and applies the
// device choice to the MIDI output. The file lies beside the executable in a
// portable program folder, else in the user's configuration folder.
class GerenciadorConfiguracao {
public:
    static GerenciadorConfiguracao* getInstancia();

    QString getIdioma() const;
    int getDriver() const;
    void setDriver(int indice);
    void salvar();

    // The executable's file name followed by ".ini", in the settings folder.
    static QString getCaminhoArquivo();

private:
    GerenciadorConfiguracao();
    void carregar();

    // Decided once, when the file is read: the settings go back where they came from.
    const QString arquivo;
    Configuracao configuracao;
};
