// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/AmbienteJack.h"
#include "apoio/CaixaMensagemGravada.h"
#include "apoio/EncerrarProcesso.h"
#include "apoio/Esperar.h"
#include "apoio/JanelaModal.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/ProgramaConstruido.h"
#include "apoio/SemServidorSom.h"
#include "banners/ReprodutorFlash.h"
#include "common/Dexception.h"
#include "controls/Orvelbutton3d.h"
#include "ui/ErroPadrao.h"
#include "ui/Fachada.h"
#include "ui/Fprincipal.h"
#include "ui/Inicializacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The program folder as the build lays it out, on the test's own JACK server.
class Inicio : public AmbienteJack {
protected:
    // Deleted with the fixture, so what a test writes to metronomo.ini does not reach the next
    // one.
    PastaTemporaria pasta;
    // Records the message boxes, so a test can compare their titles and texts.
    CaixaMensagemGravada caixas;

    // Returns bare file names without the folder, so a full path must be cut down to its name
    // before it is looked up here.
    QStringList banners() const
    {
        return QDir(pasta.caminho(QStringLiteral("Banner"))).entryList({QStringLiteral("*.swf")}, QDir::Files);
    }

    // Left-clicks a control of the main window where the user sees it.
    static void clicar(const char* nome)
    {
        auto* controle = formPrincipal->findChild<QWidget*>(QLatin1String(nome));
        // An ASSERT leaves only this function: the caller goes on after a failed click, though the
        // test is marked as failed.
        ASSERT_NE(controle, nullptr) << nome;
        ASSERT_TRUE(controle->isVisible()) << nome;
        const QPoint ponto = controle->mapTo(formPrincipal, controle->rect().center());
        // The click goes to whatever widget lies on top at the centre of the control, as a real
        // click would, so a control covered by another does not receive it.
        QWidget* alvo = formPrincipal->childAt(ponto);
        QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->mapFrom(formPrincipal, ponto));
    }
};

// Runs acao from the message loop once condicao holds.
void quando(std::function<bool()> condicao, std::function<void()> acao)
{
    // Has no parent and deletes itself once the condition has held. Until then it keeps polling
    // every 10 ms.
    auto* espera = new QTimer();
    espera->setInterval(10);
    // Copies both functions, because quando returns before the first tick. Whatever they capture
    // by reference must outlive the message loop.
    QObject::connect(espera, &QTimer::timeout, [=] {
        if (!condicao())
            return;
        // Stopped before acao runs: an action that takes longer than 10 ms or processes events
        // would otherwise be started again.
        espera->stop();
        // The running lambda belongs to the timer's connection, so the deletion has to wait until
        // control is back in the message loop.
        espera->deleteLater();
        acao();
    });
    espera->start();
}

// Both callbacks are registered before iniciarPrograma, which does not return until the window
// closes. The first answers the wizard, the second works the main window, and the checks follow
// after the loop.
TEST_F(Inicio, primeiraExecucaoEscolheODispositivoTocaESalvaAoFechar)
{
    copiarProgramaConstruido(pasta);
    // Stays at -1 until the wizard has been met, which also holds back the second callback.
    int gravadorNaLista = -1;
    bool assistenteSobreAJanela = false;
    quandoAbrirJanelaModal([&](QWidget* assistente) {
        assistenteSobreAJanela = formPrincipal && formPrincipal->isVisible();
        gravadorNaLista = indiceGravador(Fachada::getInstancia()->getListaDrivers());
        // The recorder must not be first in the list, so that at least one device is turned down
        // on the way to it.
        ASSERT_GT(gravadorNaLista, 0);
        const auto botao = [assistente](const char* nome) {
            return assistente->findChild<QPushButton*>(QLatin1String(nome));
        };
        // Each device takes two clicks: go on to it, then say that nothing is heard. With the
        // recorder at index 2 the loop refuses devices 0 and 1, and the clicks after it accept
        // device 2 and finish.
        for (int i = 0; i < gravadorNaLista; ++i) {
            botao("btnProsseguir")->click();
            botao("btnNaoEscutando")->click();
        }
        botao("btnProsseguir")->click();
        botao("btnEscutando")->click();
        botao("btnFinalizar")->click();
    });
    std::size_t cliquesRecebidos = 0;
    // Once the wizard is answered and the device opened: Start, a few clicks, close.
    quando([&] {
        // Three conditions: the wizard was met, the chosen driver is the configured one, and no
        // modal window is left that would block the clicks.
        return gravadorNaLista > 0 && Fachada::getInstancia()->getDriverConfigurado() == gravadorNaLista
            && !QApplication::activeModalWidget();
    },
           [&] {
               // Drops what arrived before, so that only messages sent after Start count.
               gravador->limpar();
               clicar("btnMetronomoIniciar");
               gravador->esperarMensagens(4, 5000);
               // Counted before the window is closed, so the check afterwards rests on what
               // arrived while the metronome was running.
               cliquesRecebidos = gravador->mensagens().size();
               clicar("OrvelButton3Dclose");
           });

    EXPECT_EQ(iniciarPrograma(), 0);
    EXPECT_TRUE(assistenteSobreAJanela);
    EXPECT_GE(cliquesRecebidos, 4u);
    // The whole file is compared byte for byte, with its CRLF line ends and the order of its keys.
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo.ini")),
              "[geral]\r\ndriver=" + QByteArray::number(gravadorNaLista) + "\r\nidioma=English\r\n");
    EXPECT_EQ(formPrincipal->windowTitle(), QStringLiteral("Metronome"));
    EXPECT_EQ(formPrincipal->findChild<TOrvelButton3D*>(QStringLiteral("btnMetronomoIniciar"))->Text(),
              QStringLiteral("Start"));
    EXPECT_TRUE(caixas.mensagens.isEmpty());
}

// The built-in synthesizer configured on a machine where no sound server
// answers: start-up shows the error box naming the device and why, and the
// setting stays for the next start.
TEST(InicioSemSom, dispositivoConfiguradoQueNaoAbreMostraOMotivo)
{
    // A plain TEST rather than the Inicio fixture, which would bring up a JACK server.
    SemServidorSom semSom;
    PastaTemporaria pasta;
    CaixaMensagemGravada caixas;
    copiarProgramaConstruido(pasta);
    const QByteArray configuracao = "[geral]\r\ndriver=0\r\nidioma=English\r\n";
    pasta.escrever(QStringLiteral("metronomo.ini"), configuracao);
    // Closes the window only after the box has been recorded; without this the message loop would
    // not end.
    quando([&] { return !caixas.mensagens.isEmpty(); }, [] { formPrincipal->close(); });

    // A device that does not open is not a start-up failure: the program runs on and ends with
    // code 0.
    EXPECT_EQ(iniciarPrograma(), 0);
    ASSERT_EQ(caixas.mensagens.size(), 1);
    EXPECT_EQ(caixas.mensagens[0].titulo, QStringLiteral("Metronome"));
    const QString texto = caixas.mensagens[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Could not open the output \"Built-in synthesizer (FluidSynth)\": ")))
        << texto.toStdString();
    // The box must give a reason for each of the three sound systems tried, not only for the last
    // one.
    for (const char* falha : {"pulseaudio: pa_context_connect: ", "jack: jack_client_open: no JACK server running",
                              "alsa: new_fluid_audio_driver: "})
        EXPECT_TRUE(texto.contains(QLatin1String(falha))) << falha << " in " << texto.toStdString();
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo.ini")), configuracao);
}

// The program itself, on a machine with no sound server: what ALSA, JACK and
// FluidSynth say about it reaches the terminal only with --verbose. Each run
// stops at the wizard, which waits for the user.
TEST(Terminal, mensagensDasBibliotecasSoComVerbose)
{
    SemServidorSom semSom;
    PastaTemporaria pasta;
    copiarProgramaConstruido(pasta);
    const QString programa = pasta.caminho(QStringLiteral("metronomo"));
    // QFile::copy does not overwrite, so this also requires that no program of that name is in the
    // folder yet.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/metronomo"), programa));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program open its windows without a display.
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Starts the program, gathers its error output until pronto accepts it, then ends the process
    // and returns the text.
    const auto executar = [&](const QStringList& argumentos, std::function<bool(const QByteArray&)> pronto) {
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.start(programa, argumentos);
        EXPECT_TRUE(processo.waitForStarted(10000));
        QByteArray erros;
        // Each turn waits up to 100 ms for output and adds it to the rest. The wait ends when
        // pronto is satisfied, when the process stops, or after 60 seconds.
        esperarAte([&] {
            processo.waitForReadyRead(100);
            erros += processo.readAllStandardError();
            return pronto(erros) || processo.state() != QProcess::Running;
        }, 60000);
        // The program should still be waiting at the wizard. If it has ended by itself, its output
        // explains why the check failed.
        EXPECT_EQ(processo.state(), QProcess::Running) << erros.toStdString();
        encerrarProcesso(processo);
        return erros;
    };

    // The verbose run is timed to learn how long this machine needs to meet the sound failures. If
    // it takes 3 seconds, the quiet run is watched for 2 * 3000 + 5000 = 11000 ms.
    QElapsedTimer tempo;
    tempo.start();
    const QByteArray verboso = executar({QStringLiteral("--verbose")}, [](const QByteArray& erros) {
        return erros.contains("alsa: ") && erros.contains("jack: ");
    });
    EXPECT_TRUE(verboso.contains("jack: ")) << verboso.toStdString();
    // As long again and more: by then the quiet run has met the same failures.
    const qint64 limite = 2 * tempo.elapsed() + 5000;
    // Restarted so that the limit counts from the start of the quiet run.
    tempo.restart();
    const QByteArray quieto = executar({}, [&](const QByteArray& erros) {
        // Silence can only be shown by waiting out the limit, but a single byte of output already
        // decides the test and ends the wait.
        return !erros.isEmpty() || tempo.elapsed() > limite;
    });
    EXPECT_EQ(quieto, QByteArray());
}

// A program that cannot start says why even without --verbose: the display it
// could not reach comes before the final message.
TEST(Terminal, semExibicaoAlcancavelDizQualMesmoQuieto)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A display number at which no server is expected, so the connection fails.
    ambiente.insert(QStringLiteral("DISPLAY"), QStringLiteral(":64999"));
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    // It ends before it reads or writes anything of its folder: the build's own will do.
    processo.start(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/metronomo"), {});
    ASSERT_TRUE(processo.waitForFinished(60000));
    // Qt aborts when no platform plugin can be started, which may show as a crash; an ordinary
    // exit with a code other than 0 is accepted too.
    EXPECT_TRUE(processo.exitStatus() == QProcess::CrashExit || processo.exitCode() != 0);
    const QByteArray erros = processo.readAllStandardError();
    const qsizetype motivo = erros.indexOf("could not connect to display");
    EXPECT_NE(motivo, -1) << erros.toStdString();
    EXPECT_TRUE(erros.contains(":64999")) << erros.toStdString();
    // A later position than motivo proves the order: first the cause, then the final message. If
    // that message is missing, indexOf gives -1 and the check fails as well.
    EXPECT_GT(erros.indexOf("no Qt platform plugin could be initialized"), motivo) << erros.toStdString();
}

TEST_F(Inicio, semBannerAvisaETerminaSemOutraCaixa)
{
    // The false leaves the banners out of the copied folder.
    copiarProgramaConstruido(pasta, false);
    EXPECT_EQ(iniciarPrograma(), 0);
    // Comparing the whole list proves that this box was the only one.
    EXPECT_EQ(caixas.mensagens,
              (QList<CaixaMensagemGravada::Mensagem>{
                  {QStringLiteral("Attention"),
                   QStringLiteral("The banner files could not be found. Please, reinstall your software.")}}));
    // No main window may be left behind when start-up stops early.
    EXPECT_EQ(formPrincipal, nullptr);
}

TEST_F(Inicio, primeiroBannerNaConstrucaoEOProximoAcadaTique)
{
    copiarProgramaConstruido(pasta);
    // This test builds the form itself instead of calling iniciarPrograma, so it has to load the
    // language first.
    Fachada::getInstancia()->carregarIdiomaConfigurado();
    auto janela = std::make_unique<TformPrincipal>();
    auto* flash = janela->findChild<ReprodutorFlash*>(QStringLiteral("flash"));
    ASSERT_NE(flash, nullptr);
    const QString primeiro = flash->movie();
    EXPECT_TRUE(banners().contains(QFileInfo(primeiro).fileName())) << primeiro.toStdString();
    EXPECT_TRUE(flash->playing());
    // The banner is already playing although the window has not been shown, so the constructor
    // must have started it.
    EXPECT_FALSE(janela->isVisible());

    auto* timer = janela->findChild<QTimer*>(QStringLiteral("TimerBanner"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // In milliseconds, so a banner stays for two minutes.
    EXPECT_EQ(timer->interval(), 120000);
    // Every banner once per cycle: the next tick shows another one.
    timer->setInterval(10);
    EXPECT_TRUE(esperarAte([&] { return flash->movie() != primeiro; }, 5000));
    EXPECT_TRUE(caixas.mensagens.isEmpty());
}

TEST_F(Inicio, janelaRecortadaPelaMascara)
{
    copiarProgramaConstruido(pasta);
    Fachada::getInstancia()->carregarIdiomaConfigurado();
    TformPrincipal janela;
    // The mask points below are fixed pixels of this size; (499, 532) is its last one.
    EXPECT_EQ(janela.size(), QSize(500, 533));
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The corners and the sides of the raised head are cut away; the face stays.
    const QRegion forma = janela.mask();
    // The first four points are the corners, and (100, 40) lies beside the raised head.
    for (const QPoint& fora : {QPoint(0, 0), QPoint(499, 0), QPoint(0, 532), QPoint(499, 532), QPoint(100, 40)})
        EXPECT_FALSE(forma.contains(fora)) << fora.x() << ',' << fora.y();
    for (const QPoint& dentro : {QPoint(250, 20), QPoint(250, 266), QPoint(20, 300), QPoint(250, 520)})
        EXPECT_TRUE(forma.contains(dentro)) << dentro.x() << ',' << dentro.y();
}

// The application's standard error box for whatever leaves a handler.
struct ErroEscapado {
    // One case: something to throw, and the text that the error box must show for it.
    const char* nome;
    std::function<void()> lancar;
    QString mensagem;
    friend void PrintTo(const ErroEscapado& caso, std::ostream* saida) { *saida << caso.nome; }
};

class ErroPadrao : public ::testing::TestWithParam<ErroEscapado> {};

TEST_P(ErroPadrao, mostraAMensagemDoErroNoTituloDaAplicacao)
{
    CaixaMensagemGravada caixas;
    // comErroPadrao returns a wrapped function, and the last parentheses run it. The exception
    // must end inside the wrapper, since nothing here catches it.
    comErroPadrao(GetParam().lancar)();
    EXPECT_EQ(caixas.mensagens, (QList<CaixaMensagemGravada::Mensagem>{
                                    {QGuiApplication::applicationDisplayName(), GetParam().mensagem}}));
}

// The first case throws a pointer, and only the first of its three strings may appear in the box.
// In the second, what() is read as UTF-8, so the bytes C3 A3 become "ã". A thrown int carries no
// text, so its box is shown empty rather than left out.
INSTANTIATE_TEST_SUITE_P(
    Casos, ErroPadrao,
    ::testing::Values(
        ErroEscapado{"doSistema",
                     [] {
                         throw new FatalException(QStringLiteral("Os componentes MIDI falharam."),
                                                  QStringLiteral("Sequenciador"), QStringLiteral("abrir()"));
                     },
                     QStringLiteral("Os componentes MIDI falharam.")},
        ErroEscapado{"dePlataforma", [] { throw std::runtime_error("sync n\xC3\xA3o aberto"); },
                     QStringLiteral("sync não aberto")},
        ErroEscapado{"qualquerOutro", [] { throw 42; }, QString()}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
