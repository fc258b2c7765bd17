#include "ui/Inicializacao.h"

#include "platform/Exibicao.h"

#include <QApplication>
#include <cstdio>

int executarPrograma(int argc, char** argv)
{
    if (!haExibicaoGrafica()) {
        std::fputs(qPrintable(mensagemSemExibicao(QString::fromLocal8Bit(argv[0]))), stderr);
        return 1;
    }
    QApplication aplicacao(argc, argv);
    return 0;
}
