// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/ReprodutorFlash.h"
#include "platform/PastaPrograma.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

// Plays each file for a few seconds in a strip of the program's size. With
// --grab, saves a picture of each one just before moving on, then quits.
int main(int argc, char** argv)
{
    prepararReprodutorFlash();
    QApplication aplicacao(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("grab"), QStringLiteral("Save PREFIX-N.png of each banner and quit."),
                      QStringLiteral("PREFIX")});
    opcoes.addOption({QStringLiteral("seconds"), QStringLiteral("Seconds per banner (default 6)."),
                      QStringLiteral("S"), QStringLiteral("6")});
    opcoes.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Banner files (.swf)."));
    opcoes.process(aplicacao);
    const QStringList arquivos = opcoes.positionalArguments();
    if (arquivos.isEmpty())
        opcoes.showHelp(2);

    // The strip finds Ruffle in the program folder that the build laid out.
    PastaPrograma::definirExecutavel(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/metronomo"));
    ReprodutorFlash flash;
    flash.setFixedSize(468, 60);
    flash.setWindowTitle(QStringLiteral("Banners"));
    flash.show();

    const QString prefixo = opcoes.value(QStringLiteral("grab"));
    qsizetype indice = 0;
    const auto mostrar = [&] {
        try {
            flash.setPlaying(false);
            flash.setMovie(arquivos[indice]);
            flash.setPlaying(true);
        } catch (const FilmeRecusadoException& erro) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(arquivos[indice]), erro.what());
        }
    };
    mostrar();
    QTimer passo;
    QObject::connect(&passo, &QTimer::timeout, [&] {
        if (!prefixo.isEmpty()) {
            flash.grab().save(QStringLiteral("%1-%2.png").arg(prefixo).arg(indice + 1));
            if (indice + 1 == arquivos.size()) {
                aplicacao.quit();
                return;
            }
        }
        indice = (indice + 1) % arquivos.size();
        mostrar();
    });
    passo.start(opcoes.value(QStringLiteral("seconds")).toInt() * 1000);
    return aplicacao.exec();
}
