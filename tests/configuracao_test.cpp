// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/PastaTemporaria.h"
#include "apoio/SomenteLeitura.h"
#include "settings/GerenciadorConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

namespace {

struct Leitura {
    const char* nome;
    QByteArray conteudo;  // empty: no file at all
    int driver;
    QString idioma;
    friend void PrintTo(const Leitura& caso, std::ostream* saida) { *saida << caso.nome; }
};

class LeituraConfiguracao : public ::testing::TestWithParam<Leitura> {};

TEST_P(LeituraConfiguracao, leDriverEIdioma)
{
    const Leitura& caso = GetParam();
    PastaTemporaria pasta;
    if (!caso.conteudo.isEmpty())
        pasta.escrever(QStringLiteral("metronomo.ini"), caso.conteudo);
    GerenciadorConfiguracao* configuracao = GerenciadorConfiguracao::getInstancia();
    EXPECT_EQ(configuracao->getDriver(), caso.driver);
    EXPECT_EQ(configuracao->getIdioma(), caso.idioma);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LeituraConfiguracao,
    ::testing::Values(
        Leitura{"semArquivo", "", -1, "English"},
        Leitura{"escritoPeloPrograma", "[geral]\r\ndriver=1\r\nidioma=Portugu\xEAs\r\n", 1,
                QString::fromUtf8("Português")},
        Leitura{"driverInvalidoDescartaIdioma", "[geral]\ndriver=abc\nidioma=Português\n", -1, "English"},
        Leitura{"maiusculas", "[GERAL]\nDRIVER=2\nIdioma=Deutsch\n", 2, "Deutsch"},
        Leitura{"aspasEBrancos", "[geral]\n  driver = \"3\" \n idioma = ' Portugu\xEAs ' \n", 3,
                QString::fromUtf8(" Português ")},
        Leitura{"semIdioma", "[geral]\ndriver=0\n", 0, "English"},
        Leitura{"outraSecao", "[outra]\ndriver=4\n[geral]\nidioma=Deutsch\n", -1, "Deutsch"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(SalvarConfiguracao, reescreveSoAsTresLinhas)
{
    PastaTemporaria pasta;
    pasta.escrever(QStringLiteral("metronomo.ini"),
                   "; comment\n[extra]\nx=1\n[geral]\nidioma=Portugu\xEAs\ndriver=-1\nmore=2\n");
    GerenciadorConfiguracao::getInstancia()->salvar();
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo.ini")),
              QByteArray("[geral]\r\ndriver=-1\r\nidioma=Portugu\xEAs\r\n"));
}

TEST(SalvarConfiguracao, semArquivoGravaOsPadroes)
{
    PastaTemporaria pasta;
    GerenciadorConfiguracao::getInstancia()->salvar();
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo.ini")), QByteArray("[geral]\r\ndriver=-1\r\nidioma=English\r\n"));
}

TEST(SalvarConfiguracao, pastaSomenteLeituraFicaIntacta)
{
    PastaTemporaria pasta;
    const QTemporaryDir configuracoesUsuario;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracoesUsuario.path()));
    const QByteArray antigo("[geral]\r\ndriver=2\r\nidioma=Deutsch\r\n");
    pasta.escrever(QStringLiteral("metronomo.ini"), antigo);
    GerenciadorConfiguracao* configuracao = GerenciadorConfiguracao::getInstancia();
    {
        // The folder read-only after the settings were read from it: they are
        // not written anywhere else either.
        const SomenteLeitura somenteLeitura(pasta.pasta());
        if (!somenteLeitura.motivo().isEmpty())
            GTEST_SKIP() << somenteLeitura.motivo().toStdString();
        configuracao->salvar();
    }
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo.ini")), antigo);
    EXPECT_TRUE(QDir(configuracoesUsuario.path()).isEmpty());
    EXPECT_EQ(configuracao->getDriver(), 2);
}

// A write that fails midway (here: the file size limit) leaves the old file whole.
TEST(SalvarConfiguracao, falhaNoMeioMantemArquivoAntigo)
{
    PastaTemporaria pasta;
    const QByteArray antigo("[geral]\r\ndriver=2\r\nidioma=Deutsch\r\n");
    pasta.escrever(QStringLiteral("metronomo.ini"), antigo);
    GerenciadorConfiguracao* configuracao = GerenciadorConfiguracao::getInstancia();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{};
    getrlimit(RLIMIT_FSIZE, &limite);
    const rlimit pequeno{10, limite.rlim_max};
    setrlimit(RLIMIT_FSIZE, &pequeno);
    configuracao->salvar();
    setrlimit(RLIMIT_FSIZE, &limite);
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo.ini")), antigo);
    EXPECT_EQ(QDir(pasta.pasta()).entryList(QDir::Files), QStringList{QStringLiteral("metronomo.ini")});
}

}  // namespace
