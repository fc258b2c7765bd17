// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Inicializacao.h"

#include "banners/ReprodutorFlash.h"
#include "i18n/Flistaidiomas.h"
#include "midi/Fassistenteconfiguracaodriver.h"
#include "platform/Aplicacao.h"
#include "platform/Exibicao.h"
#include "platform/Registro.h"
#include "ui/ErroPadrao.h"
#include "ui/Fachada.h"
#include "ui/Fprincipal.h"
#include "ui/LinhaComando.h"
#include "ui/RemotoDBus.h"

#include <QApplication>
#include <cstdio>

int executarPrograma(int argc, char** argv)
{
    // Before anything else: --help and --version touch no file and need no display.
    const LinhaComando linha = lerLinhaComando(argc, argv);
    if (linha.codigoSaida)
        return *linha.codigoSaida;
    if (!haExibicaoGrafica(linha.plataformaEscolhida)) {
        std::fputs(qPrintable(mensagemSemExibicao(QString::fromLocal8Bit(argv[0]))), stderr);
        return 1;
    }
    // What the libraries and the program have to say about their work is for
    // whoever asks: the terminal stays quiet otherwise.
    Registro::exibir(linha.verboso);
    prepararReprodutorFlash(linha.verboso);
    QApplication aplicacao(argc, argv);
    // Ties the windows to the installed desktop entry: its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ID_APLICACAO));
    const int codigo = iniciarPrograma();
    // The banner strip's browser must be gone before the application object is.
    delete formPrincipal;
    return codigo;
}

int iniciarPrograma()
{
    try {
        // Dialogs and boxes need the application object, so the language comes after it.
        Fachada::getInstancia()->carregarIdiomaConfigurado();
        // The main window registers itself as formPrincipal while it is built.
        new TformPrincipal();
        formListaIdiomas = new TformListaIdiomas();
        formAssistenteConfiguracaoDriver = new TformAssistenteConfiguracaoDriver();
        // Without a language the application is already ending: nothing to show.
        if (!Aplicacao::terminando())
            formPrincipal->show();
        // Pedals, hotkey daemons and scripts reach the panel through it while
        // the loop runs; without it the program runs as well.
        RemotoDBus remoto(QDBusConnection::sessionBus());
        remoto.registrar();
        return Aplicacao::executarLacoMensagens();
    } catch (...) {
        mostrarExcecaoAtual();
    }
    return 0;
}
