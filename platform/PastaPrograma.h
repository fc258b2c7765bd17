#pragma once

#include <QString>

// Where the program's files live: the folder of the running executable. Tests
// point it at a temporary folder with definirExecutavel.
class PastaPrograma {
public:
    // Full path of the executable, e.g. /opt/metronomo/metronomo.
    static QString executavel();
    // The executable's folder, ending with "/".
    static QString pasta();
    static void definirExecutavel(const QString& caminho);
};
