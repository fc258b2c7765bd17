#pragma once

#include "settings/Configuracao.h"

#include <QString>

// Reads the INI file beside the executable at construction, writes it on
// request, and applies the device choice to the MIDI output.
class GerenciadorConfiguracao {
public:
    static GerenciadorConfiguracao* getInstancia();

    QString getIdioma() const;
    int getDriver() const;
    void setDriver(int indice);
    void salvar();

    // The executable's path followed by ".ini".
    static QString getCaminhoArquivo();

private:
    GerenciadorConfiguracao();
    void carregar();

    Configuracao configuracao;
};
