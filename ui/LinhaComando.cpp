// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LinhaComando.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// The options QGuiApplication, QApplication and the X11 platform take off the
// command line: accepted here so they reach Qt, and left out of the help.
const char* const opcoesQtComValor[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                        "qwindowgeometry", "geometry", "qwindowicon", "icon", "qwindowtitle",
                                        "title", "session", "display", "name", "visual", "style", "stylesheet"};
// Kept apart because these stand alone: declared with a value, -sync would swallow the word after
// it.
const char* const opcoesQtSemValor[] = {"reverse", "sync", "nograb", "dograb", "widgetcount"};

// fputs adds no line break, so the texts bring their own; qPrintable gives them in the local 8-bit
// encoding.
void escrever(const QString& texto, std::FILE* saida)
{
    std::fputs(qPrintable(texto), saida);
}

}  // namespace

// Must run before the application object exists: the answering path builds a QCoreApplication of
// its own, which ends with this function, and Qt allows only one at a time. On the ordinary path
// none is built and codigoSaida stays empty, which tells the caller to go on.
LinhaComando lerLinhaComando(int argc, char** argv)
{
    // Built by hand, since QCoreApplication::arguments() needs an application object. The
    // program's name in argv[0] goes in too: parse() skips the first entry, and would miss a real
    // option without it.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser leitor;
    leitor.setApplicationDescription(QStringLiteral(
        "A metronome with a tempo knob, time signatures, accents and subdivisions,\n"
        "clicking through its built-in synthesizer or a MIDI port.\n"
        "Qt's own options, such as -platform, -display and -style, are passed on to Qt."));
    // Qt's options are single-dash words (-platform), so ours are also read so (-help, -version).
    leitor.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Show this help and exit."));
    const QCommandLineOption versao({QStringLiteral("v"), QStringLiteral("version")},
                                    QStringLiteral("Show the version and exit."));
    const QCommandLineOption verboso(QStringLiteral("verbose"),
                                     QStringLiteral("Show on standard error what the sound libraries, the "
                                                    "banner strip's browser engine and the program say about "
                                                    "their work."));
    leitor.addOptions({ajuda, versao, verboso});
    // The value name makes the parser take the next word with the option: in "-platform offscreen"
    // the second word would otherwise count as a positional argument and be refused below.
    for (const char* nome : opcoesQtComValor) {
        QCommandLineOption opcao(QString::fromLatin1(nome), QString(), QStringLiteral("value"));
        opcao.setFlags(QCommandLineOption::HiddenFromHelp);
        leitor.addOption(opcao);
    }
    for (const char* nome : opcoesQtSemValor) {
        QCommandLineOption opcao(QString::fromLatin1(nome), QString());
        opcao.setFlags(QCommandLineOption::HiddenFromHelp);
        leitor.addOption(opcao);
    }

    // parse(), unlike process(), neither prints nor exits, so help, version and errors are left to
    // the code below.
    const bool lida = leitor.parse(argumentos);
    const bool valida = lida && leitor.positionalArguments().isEmpty();
    LinhaComando linha;
    // Validity comes first: "--help extra" is answered as an error with code 2, not as a request
    // for help.
    if (valida && !leitor.isSet(ajuda) && !leitor.isSet(versao)) {
        linha.verboso = leitor.isSet(verboso);
        linha.plataformaEscolhida = leitor.isSet(QStringLiteral("platform"));
        return linha;
    }

    QCoreApplication::setApplicationName(QStringLiteral("metronomo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VERSAO));
    // Only to answer, and then the process ends: the parser names the program
    // in its usage after the application object, which needs no display here.
    QCoreApplication nucleo(argc, argv);
    if (!valida) {
        // If parsing succeeded, the line can only be invalid through a positional argument, so
        // constFirst() has one to return.
        const QString motivo = lida ? QStringLiteral("Unexpected argument '%1'.")
                                          .arg(leitor.positionalArguments().constFirst())
                                    : leitor.errorText();
        escrever(QCoreApplication::applicationName() + QStringLiteral(": ") + motivo + QLatin1Char('\n')
                     + leitor.helpText(),
                 stderr);
        linha.codigoSaida = 2;
    } else {
        // With both options given, help wins.
        escrever(leitor.isSet(ajuda) ? leitor.helpText()
                                     : QCoreApplication::applicationName() + QLatin1Char(' ')
                                           + QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                 stdout);
        linha.codigoSaida = 0;
    }
    return linha;
}
