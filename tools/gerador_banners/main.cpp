// SPDX-License-Identifier: GPL-3.0-or-later
#include "BannerCasa.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <stdexcept>

// gerador_banners SAIDA MARCA DICA: writes one house banner with the program's
// name MARCA and the tip DICA.
int main(int argc, char** argv)
{
    // The text is drawn with the system's fonts, which needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 4) {
        std::fputs("usage: gerador_banners OUTPUT.swf BRAND TIP\n", stderr);
        return 2;
    }
    QByteArray banner;
    try {
        banner = criarBannerCasa(argumentos[2], argumentos[3]);
    } catch (const std::invalid_argument& erro) {
        std::fprintf(stderr, "gerador_banners: %s: %s\n", erro.what(), qPrintable(argumentos[3]));
        return 1;
    }
    QSaveFile arquivo(argumentos[1]);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(banner) < 0 || !arquivo.commit()) {
        std::fprintf(stderr, "gerador_banners: cannot write %s: %s\n", qPrintable(argumentos[1]),
                     qPrintable(arquivo.errorString()));
        return 1;
    }
    return 0;
}
