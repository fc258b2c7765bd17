// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program's files live: the folder of the running executable. Tests
// point it at a temporary folder with definirExecutavel.
//
// A program folder the user may write to is portable (as the build lays it
// out): settings and banners live beside the executable. An installed one,
// which the user cannot write to, keeps its shipped files read-only and sends
// the settings to $XDG_CONFIG_HOME/metronomo/ and the banners to
// $XDG_DATA_HOME/metronomo/Banner/.
class PastaPrograma {
public:
    // Full path of the executable, e.g. /opt/metronomo/metronomo.
    static QString executavel();
    // The executable's folder, ending with "/".
    static QString pasta();
    static void definirExecutavel(const QString& caminho);

    static bool portatil();
    // The folder of the settings file, ending with "/".
    static QString pastaConfiguracao();
    // The banner folder, ending with "/". Outside a portable folder, the first
    // call of a user's first run seeds the user's folder with the shipped
    // banners; when that cannot be done the shipped folder serves, read-only.
    static QString pastaBanners();
};
