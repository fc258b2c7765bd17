// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Configuracao.h"
#include "settings/EstadoMusico.h"

#include <QString>

// Reads the INI file and the musician's state file at construction, writes
// them on request, and applies the device choice to the MIDI output. Both lie
// beside the executable in a portable program folder, else in the user's
// configuration folder.
class GerenciadorConfiguracao {
public:
    static GerenciadorConfiguracao* getInstancia();

    QString getIdioma() const;
    int getDriver() const;
    void setDriver(int indice);
    void salvar();

    const EstadoMusico& getEstado() const;
    // Keeps the state and writes it; a failure to write is told in the register.
    void salvarEstado(const EstadoMusico& estado);

    // The executable's file name followed by ".ini", in the settings folder.
    static QString getCaminhoArquivo();
    // The executable's file name followed by ".json", beside the settings file.
    static QString getCaminhoEstado();
    // The executable's file name followed by "-setlist.json", beside the state file.
    static QString getCaminhoRepertorio();

private:
    GerenciadorConfiguracao();
    void carregar();

    // Decided once, when the file is read: the settings go back where they came from.
    const QString arquivo;
    Configuracao configuracao;
    const QString caminhoEstado;
    EstadoMusico estado;
};
