// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/EncerrarProcesso.h"
#include "apoio/Esperar.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/ProgramaConstruido.h"
#include "apoio/SemServidorSom.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The built program in a writable folder of its own, run with no display at
// all and the user's folders in a temporary home, as a terminal without a
// desktop session would run it.
class LinhaComando : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    QTemporaryDir casa;
    QString programa;
    // The names taken at the end of SetUp. Tests compare them with a fresh arquivos() to show that
    // a run added or removed nothing. Only paths are compared, so a change inside an existing file
    // would not show.
    QStringList arquivosAntes;

    void SetUp() override
    {
        copiarProgramaConstruido(pasta);
        programa = pasta.caminho(QStringLiteral("metronomo"));
        // QFile::copy refuses to overwrite, so the folder must not hold a "metronomo" yet. The
        // folder macro has to be a string literal, because it is joined to "/metronomo" at compile
        // time.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/metronomo"), programa));
        // Taken after the copies; earlier, the copied files themselves would count as new.
        arquivosAntes = arquivos();
    }

    // Every file and folder in the program folder and the home.
    QStringList arquivos() const
    {
        QStringList nomes;
        for (const QString& raiz : {pasta.pasta(), casa.path()}) {
            // Hidden entries are included, since settings are often kept under dotted names that a
            // plain listing would miss.
            QDirIterator item(raiz, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
            while (item.hasNext())
                nomes.append(item.next());
        }
        // The iterator promises no order, so two listings of the same files compare equal only
        // once sorted.
        nomes.sort();
        return nomes;
    }

    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes as well: a value such as "offscreen" inherited from the test run
        // would give the program a display and defeat the test that expects none.
        for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ambiente.remove(QString::fromLatin1(nome));
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        // Both folders lie inside the temporary home, so anything written to them appears in
        // arquivos().
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("dados")));
        return ambiente;
    }

    struct Resultado {
        int codigo;
        QByteArray saida;
        QByteArray erros;
    };

    // Runs the program to its end; what it answers comes at once.
    Resultado executar(const QStringList& argumentos) const
    {
        QProcess processo;
        processo.setProcessEnvironment(ambiente());
        processo.start(programa, argumentos);
        // False when the program never started or still runs after 30 s. EXPECT is used because
        // ASSERT cannot return from a function that yields a value, so a Resultado comes back even
        // after a failure.
        EXPECT_TRUE(processo.waitForFinished(30000));
        EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
        return {processo.exitCode(), processo.readAllStandardOutput(), processo.readAllStandardError()};
    }
};

TEST_F(LinhaComando, ajudaNaSaidaPadraoSemTelaNemArquivos)
{
    // The single-dash "-help" must count as the long option, not as a run of one-letter ones.
    for (const QString& opcao : {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("-help")}) {
        const Resultado resultado = executar({opcao});
        EXPECT_EQ(resultado.codigo, 0) << opcao.toStdString();
        // The usage line names the program by the full path it was started with, while the error
        // messages below begin with the bare "metronomo".
        EXPECT_TRUE(resultado.saida.startsWith("Usage: " + programa.toLocal8Bit() + " [options]\n"))
            << resultado.saida.toStdString();
        for (const char* texto : {"--help", "--version", "--verbose", "-platform"})
            EXPECT_TRUE(resultado.saida.contains(texto)) << texto << "\n" << resultado.saida.toStdString();
        EXPECT_EQ(resultado.erros, QByteArray());
    }
    EXPECT_EQ(arquivos(), arquivosAntes);
}

TEST_F(LinhaComando, versaoNaSaidaPadraoSemTelaNemArquivos)
{
    for (const QString& opcao : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const Resultado resultado = executar({opcao});
        EXPECT_EQ(resultado.codigo, 0);
        // Adjacent literals join, so a VERSAO of "1.2" would expect "metronomo 1.2" and a newline,
        // with nothing else around it.
        EXPECT_EQ(resultado.saida, QByteArray("metronomo " VERSAO "\n"));
        EXPECT_EQ(resultado.erros, QByteArray());
    }
    // Qt's own options come before or after it as they like.
    EXPECT_EQ(executar({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")}).codigo,
              0);
    // "fusion" is the value of -style. Taken as a stray argument it would end the program with 2
    // instead of 0.
    EXPECT_EQ(executar({QStringLiteral("--version"), QStringLiteral("-style"), QStringLiteral("fusion")}).codigo, 0);
    EXPECT_EQ(arquivos(), arquivosAntes);
}

TEST_F(LinhaComando, opcaoDesconhecidaDizQualMostraOUsoESaiCom2)
{
    const Resultado resultado = executar({QStringLiteral("--tempo=120")});
    EXPECT_EQ(resultado.codigo, 2);
    EXPECT_EQ(resultado.saida, QByteArray());
    // The message names the option without its dashes and without the "=120" that followed.
    EXPECT_TRUE(resultado.erros.startsWith("metronomo: Unknown option 'tempo'.\nUsage: ")) << resultado.erros.toStdString();
    EXPECT_TRUE(resultado.erros.contains("--verbose")) << resultado.erros.toStdString();
    EXPECT_EQ(arquivos(), arquivosAntes);
}

TEST_F(LinhaComando, argumentoSemOpcaoTambemSaiCom2)
{
    // A valid option comes first, to show that it does not make the stray "120" acceptable.
    const Resultado resultado = executar({QStringLiteral("--verbose"), QStringLiteral("120")});
    EXPECT_EQ(resultado.codigo, 2);
    EXPECT_EQ(resultado.saida, QByteArray());
    EXPECT_TRUE(resultado.erros.startsWith("metronomo: Unexpected argument '120'.\nUsage: "))
        << resultado.erros.toStdString();
    EXPECT_EQ(arquivos(), arquivosAntes);
}

TEST_F(LinhaComando, semTelaNemOpcaoDizPorQueESaiCom1)
{
    const Resultado resultado = executar({});
    // 1 tells a missing display from a mistake in the command line, which gives 2.
    EXPECT_EQ(resultado.codigo, 1);
    EXPECT_EQ(resultado.saida, QByteArray());
    EXPECT_TRUE(resultado.erros.contains("no graphical display was found")) << resultado.erros.toStdString();
    EXPECT_EQ(arquivos(), arquivosAntes);
}

// Qt's -platform is a display of its own: the program starts on it.
TEST_F(LinhaComando, plataformaDoQtNaLinhaDeComandoBastaParaIniciar)
{
    SemServidorSom semSom;
    QProcess processo;
    processo.setProcessEnvironment(ambiente());
    processo.start(programa, {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--verbose")});
    ASSERT_TRUE(processo.waitForStarted(10000));
    // With the application object in place, the MIDI devices are listed, and
    // ALSA and JACK say they find no server.
    QByteArray erros;
    esperarAte([&] {
        processo.waitForReadyRead(100);
        // Reading empties the channel, so the pieces are gathered; the two texts may arrive in
        // different reads.
        erros += processo.readAllStandardError();
        // The wait also ends if the process dies, so a crash fails at once instead of after 60 s.
        // The check of the state that follows tells the two endings apart.
        return (erros.contains("alsa: ") && erros.contains("jack: ")) || processo.state() != QProcess::Running;
    }, 60000);
    EXPECT_EQ(processo.state(), QProcess::Running) << erros.toStdString();
    EXPECT_FALSE(erros.contains("no graphical display")) << erros.toStdString();
    encerrarProcesso(processo);
}

}  // namespace
