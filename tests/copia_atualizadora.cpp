// SPDX-License-Identifier: GPL-3.0-or-later
// One more copy of the program updating its banner folder, for the tests of
// two processes sharing one program folder. Arguments: the executable path in
// that folder and the name of the language that holds the server settings.
#include "banners/GerenciadorComunicacao.h"
#include "banners/GerenciadorPublicidade.h"
#include "i18n/GerenciadorIdiomas.h"
#include "platform/PastaPrograma.h"
#include "platform/Relogio.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    if (argc != 3)
        return 2;
    PastaPrograma::definirExecutavel(QString::fromLocal8Bit(argv[1]));
    if (!GerenciadorIdiomas::getInstancia()->carregarIdioma(QString::fromLocal8Bit(argv[2])))
        return 3;
    const RelogioSistema relogio;
    GerenciadorPublicidade publicidade(relogio);
    GerenciadorComunicacao comunicacao{ChaveRegistro()};
    publicidade.atualizarBanners(comunicacao);
    return 0;
}
