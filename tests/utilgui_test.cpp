// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/CaixaMensagemGravada.h"
#include "apoio/IdiomaTeste.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/TextosAssistente.h"
#include "common/Dexception.h"
#include "common/Utilgui.h"
#include "platform/ErroArquivo.h"

#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Checks how abrirDocumento starts programs and reports failures, and what mostrarErro shows.
// Failures are compared through the message of a caught ErroArquivo, and successful starts through
// a marker file that touch creates in the temporary folder. SetUp activates the test language
// before each test, because the expected messages are compared word for word.
class Utilgui : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    void SetUp() override { ativarIdiomaTeste(pasta, textosAssistente()); }

    QString mensagemDeFalha(const QString& arquivo, const QString& parametros)
    {
        try {
            abrirDocumento(arquivo, parametros);
        } catch (const ErroArquivo& erro) {
            return erro.getMensagem();
        }
        // A null string stands for "no ErroArquivo thrown"; an exception of another type passes
        // through and fails the test.
        return QString();
    }

    // Waits a little for a started program to leave its trace.
    bool existeLogo(const QString& caminho)
    {
        // At most 100 waits of 20 ms, about two seconds: the program may still be starting when
        // abrirDocumento returns.
        for (int i = 0; i < 100 && !QFileInfo::exists(caminho); ++i)
            QThread::msleep(20);
        return QFileInfo::exists(caminho);
    }
};

TEST_F(Utilgui, programaInexistenteDaErroDeAbertura)
{
    EXPECT_EQ(mensagemDeFalha(QStringLiteral("programa-que-nao-existe"), QString()),
              QStringLiteral("File not found: 'programa-que-nao-existe'"));
}

TEST_F(Utilgui, caracteresDeShellNaoExecutamNada)
{
    const QString marca = pasta.caminho(QStringLiteral("marca"));
    const QString arquivo = QStringLiteral("true; touch ") + marca;
    EXPECT_EQ(mensagemDeFalha(arquivo, QString()), QStringLiteral("File not found: '") + arquivo + "'");
    // The parameters reach "true" as plain arguments: no shell runs the touch.
    abrirDocumento(QStringLiteral("true"), QStringLiteral("; touch ") + marca + QStringLiteral(" && touch ") + marca);
    // An absence cannot be polled for, so a touch started by mistake gets 300 ms to create the
    // file before the check.
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(marca));
}

TEST_F(Utilgui, programaDoPathRecebeOsParametrosComoArgumentos)
{
    const QString marca = pasta.caminho(QStringLiteral("marca"));
    abrirDocumento(QStringLiteral("touch"), marca);
    EXPECT_TRUE(existeLogo(marca));
}

TEST_F(Utilgui, mostrarErroMostraSoAMensagem)
{
    CaixaMensagemGravada caixa;
    DException erro(QStringLiteral("Algo falhou"), QStringLiteral("SaidaMIDI"), QStringLiteral("setDriver(int)"));
    mostrarErro(&erro);
    EXPECT_EQ(caixa.mensagens,
              (QList<CaixaMensagemGravada::Mensagem>{{QStringLiteral("Metronomo"), QStringLiteral("Algo falhou")}}));
}

}  // namespace
