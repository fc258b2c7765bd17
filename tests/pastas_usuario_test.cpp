// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/PastaTemporaria.h"
#include "apoio/SomenteLeitura.h"
#include "banners/GerenciadorPublicidade.h"
#include "platform/PastaPrograma.h"
#include "settings/GerenciadorConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Checks where settings and banners live, depending on whether the program folder can be written
// to. The fixture puts three banners in a temporary program folder and points the XDG variables at
// a temporary home. A test first lays down the files it needs, then may call instalar() to lock
// the program folder, and only then asks the managers for paths, values or saves. Locking comes
// after the writes because the folder takes no more files from then on. Where a folder cannot be
// locked, the test skips itself.
const QString bannerValido = QStringLiteral("bnr_genabc_01012024_31122099.swf");
const QString outroBanner = QStringLiteral("bnr_spcdef_01012024_31122099.swf");
// The end date in this name has passed, so carregarBanners() is expected to delete it; the other
// two run to 2099.
const QString bannerVencido = QStringLiteral("bnr_genold_01012020_01012021.swf");
// The byte EA is ê in Windows-1252, where UTF-8 would take two bytes. The escape ends there
// because the s after it is no hex digit.
const QByteArray iniEscrito("[geral]\r\ndriver=2\r\nidioma=Portugu\xEAs\r\n");

// A file that cannot be opened reads as empty, so comparing with expected text also fails when the
// file is missing.
QByteArray ler(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Hidden entries and subfolders are listed too, so a leftover temporary file would show up.
// Sorting by name makes two listings comparable, and a folder that does not exist gives an empty
// list.
QStringList arquivosDe(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A program folder with shipped banners, and a home of the test's own whose
// configuration and data folders the system's XDG variables name.
class PastasUsuario : public ::testing::Test {
protected:
    PastaTemporaria programa;
    QTemporaryDir casa;
    // Null until instalar() runs. Being declared after programa, it is destroyed before it.
    std::unique_ptr<SomenteLeitura> instalada;

    // Only builds the path, with a closing slash so that file names can be appended; a test that
    // needs the folder creates it.
    QString configuracao() const { return casa.filePath(QStringLiteral("config")) + QStringLiteral("/metronomo/"); }
    QString dados() const { return casa.filePath(QStringLiteral("dados")) + QStringLiteral("/metronomo/"); }

    void SetUp() override
    {
        // The environment belongs to the whole process, so each test sets it again for its own
        // home. Neither folder is created here, which lets a test check that the program did not
        // create them.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(casa.filePath(QStringLiteral("dados"))));
        // Each banner holds its own name as content, so a copy can be checked by its bytes.
        for (const QString& nome : {bannerValido, outroBanner, bannerVencido})
            programa.escrever(QStringLiteral("Banner/") + nome, nome.toLatin1());
    }

    // The program folder as installed: nobody may write to it. Empty, or why
    // that cannot be done here.
    std::string instalar()
    {
        // The reason is returned rather than acted on here because GTEST_SKIP only leaves the
        // function it stands in, which must be the test body.
        instalada = std::make_unique<SomenteLeitura>(programa.pasta());
        return instalada->motivo().toStdString();
    }
};

TEST_F(PastasUsuario, pastaGravavelGuardaTudoAoLadoDoExecutavel)
{
    EXPECT_TRUE(PastaPrograma::portatil());
    EXPECT_EQ(GerenciadorConfiguracao::getCaminhoArquivo(), programa.caminho(QStringLiteral("metronomo.ini")));
    EXPECT_EQ(PastaPrograma::pastaBanners(), programa.pasta() + QStringLiteral("Banner/"));
    GerenciadorConfiguracao::getInstancia()->salvar();
    EXPECT_EQ(programa.ler(QStringLiteral("metronomo.ini")), QByteArray("[geral]\r\ndriver=-1\r\nidioma=English\r\n"));
    // Neither asking for the banner folder nor saving may create anything in the user's home.
    EXPECT_FALSE(QFileInfo::exists(casa.filePath(QStringLiteral("config"))));
    EXPECT_FALSE(QFileInfo::exists(casa.filePath(QStringLiteral("dados"))));
}

TEST_F(PastasUsuario, instaladaSemArquivoGravaOsPadroesNaConfiguracaoDoUsuario)
{
    if (const std::string motivo = instalar(); !motivo.empty())
        GTEST_SKIP() << motivo;
    EXPECT_FALSE(PastaPrograma::portatil());
    GerenciadorConfiguracao* gerenciador = GerenciadorConfiguracao::getInstancia();
    EXPECT_EQ(gerenciador->getDriver(), -1);
    gerenciador->salvar();
    // The configuration folder did not exist before, so salvar() has to create it as well as the
    // file.
    EXPECT_EQ(ler(configuracao() + QStringLiteral("metronomo.ini")),
              QByteArray("[geral]\r\ndriver=-1\r\nidioma=English\r\n"));
    EXPECT_FALSE(QFileInfo::exists(programa.caminho(QStringLiteral("metronomo.ini"))));
}

TEST_F(PastasUsuario, instaladaLeEReescreveOArquivoDoUsuario)
{
    // A file beside the executable is not the user's: it is not read.
    programa.escrever(QStringLiteral("metronomo.ini"), "[geral]\r\ndriver=7\r\nidioma=Deutsch\r\n");
    // QFile::open does not create missing folders.
    QDir().mkpath(configuracao());
    QFile arquivo(configuracao() + QStringLiteral("metronomo.ini"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(iniEscrito);
    // Closing flushes the bytes to disk before the manager reads them.
    arquivo.close();
    if (const std::string motivo = instalar(); !motivo.empty())
        GTEST_SKIP() << motivo;

    GerenciadorConfiguracao* gerenciador = GerenciadorConfiguracao::getInstancia();
    // The two files differ in driver, 7 beside the executable and 2 in the user's folder, so the
    // value tells which one was read.
    EXPECT_EQ(gerenciador->getDriver(), 2);
    EXPECT_EQ(gerenciador->getIdioma(), QString::fromUtf8("Português"));
    gerenciador->salvar();
    // The comparison is byte for byte: ê must go back to the single byte EA and the line ends must
    // stay CRLF.
    EXPECT_EQ(ler(configuracao() + QStringLiteral("metronomo.ini")), iniEscrito);
}

TEST_F(PastasUsuario, configuracaoDoUsuarioSomenteLeituraGuardaOArquivoAnterior)
{
    QDir().mkpath(configuracao());
    QFile arquivo(configuracao() + QStringLiteral("metronomo.ini"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(iniEscrito);
    arquivo.close();
    if (const std::string motivo = instalar(); !motivo.empty())
        GTEST_SKIP() << motivo;
    // Locked only after the file is in place, so that salvar() meets an existing file in a folder
    // it cannot write to.
    SomenteLeitura pastaUsuario(configuracao());
    if (!pastaUsuario.motivo().isEmpty())
        GTEST_SKIP() << pastaUsuario.motivo().toStdString();

    GerenciadorConfiguracao* gerenciador = GerenciadorConfiguracao::getInstancia();
    gerenciador->salvar();
    EXPECT_EQ(ler(configuracao() + QStringLiteral("metronomo.ini")), iniEscrito);
    // The failed save must not leave a partial or temporary file beside the old one.
    EXPECT_EQ(arquivosDe(configuracao()), QStringList{QStringLiteral("metronomo.ini")});
}

TEST_F(PastasUsuario, primeiraExecucaoSemeiaOsBannersDoUsuario)
{
    if (const std::string motivo = instalar(); !motivo.empty())
        GTEST_SKIP() << motivo;
    const QString doUsuario = dados() + QStringLiteral("Banner/");
    // This call does the seeding: the copies are looked for right after it, before the banner
    // manager is used.
    EXPECT_EQ(PastaPrograma::pastaBanners(), doUsuario);
    // The expired banner is copied too; removing it is left to carregarBanners().
    EXPECT_EQ(arquivosDe(doUsuario), arquivosDe(programa.pasta() + QStringLiteral("Banner/")));
    EXPECT_EQ(ler(doUsuario + bannerValido), bannerValido.toLatin1());
    // Nothing but the finished folder remains, so no intermediate copy is left next to it.
    EXPECT_EQ(arquivosDe(dados()), QStringList{QStringLiteral("Banner")});

    // The banner manager works on the user's folder: the expired copy goes,
    // the shipped file stays.
    GerenciadorPublicidade* publicidade = GerenciadorPublicidade::getInstancia();
    publicidade->carregarBanners();
    EXPECT_FALSE(QFileInfo::exists(doUsuario + bannerVencido));
    EXPECT_TRUE(QFileInfo::exists(programa.caminho(QStringLiteral("Banner/")) + bannerVencido));
    EXPECT_TRUE(publicidade->getProximoBanner().startsWith(doUsuario));

    // Seeded once: a later run keeps what the user's folder holds.
    ASSERT_TRUE(QFile::remove(doUsuario + outroBanner));
    EXPECT_EQ(PastaPrograma::pastaBanners(), doUsuario);
    // With the expired copy and outroBanner gone, one of three is left. Seeding again would have
    // brought the others back.
    EXPECT_EQ(arquivosDe(doUsuario), QStringList{bannerValido});
}

TEST_F(PastasUsuario, semPastaDeDadosGravavelUsaOsBannersEnviados)
{
    // The folder has to exist before it can be made read-only.
    QDir().mkpath(casa.filePath(QStringLiteral("dados")));
    if (const std::string motivo = instalar(); !motivo.empty())
        GTEST_SKIP() << motivo;
    SomenteLeitura semDados(casa.filePath(QStringLiteral("dados")));
    if (!semDados.motivo().isEmpty())
        GTEST_SKIP() << semDados.motivo().toStdString();

    // With nowhere to copy the banners, the shipped folder itself is used, although it is
    // read-only too.
    EXPECT_EQ(PastaPrograma::pastaBanners(), programa.pasta() + QStringLiteral("Banner/"));
    GerenciadorPublicidade* publicidade = GerenciadorPublicidade::getInstancia();
    publicidade->carregarBanners();
    EXPECT_TRUE(publicidade->getProximoBanner().startsWith(programa.pasta() + QStringLiteral("Banner/")));
    EXPECT_EQ(arquivosDe(casa.filePath(QStringLiteral("dados"))), QStringList());
}

}  // namespace
