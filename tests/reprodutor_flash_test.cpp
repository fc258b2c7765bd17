// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/ProtecaoReprodutor.h"
#include "banners/ReprodutorFlash.h"
#include "banners/VistaFilmeSimples.h"
#include "platform/PastaPrograma.h"

#include "apoio/BarramentoSessao.h"
#include "apoio/FilmeComTag.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/TelaVirtual.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The page's colour where no movie is drawn.
const QColor fundoVazio(0x10, 0x12, 0x14);
// The first frame needs the browser engine and the runtime to start: seconds.
constexpr int prazoPrimeiroQuadro = 60000;

QString banner(int indice)
{
    // Names are sorted, so an index picks the same banner on each run. An index past the end gives
    // an empty name through value(), not a crash.
    const QDir pasta(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/Banner"));
    return pasta.filePath(pasta.entryList({QStringLiteral("*.swf")}, QDir::Files, QDir::Name).value(indice));
}

// The same banner with a frame script that does nothing: the runtime plays it
// as before, and the strip cannot draw it itself.
QString bannerDoRuntime(const QTemporaryDir& pasta, int indice)
{
    QFile original(banner(indice));
    original.open(QIODevice::ReadOnly);
    // The index in the name keeps two copies apart in one folder. Calling again with the same
    // index rewrites the file with the same bytes and returns the same path, so tests may compare
    // that path with movie().
    QFile copia(pasta.filePath(QStringLiteral("runtime-%1.swf").arg(indice)));
    copia.open(QIODevice::WriteOnly);
    copia.write(filmeComScriptVazio(original.readAll()));
    // The buffered bytes reach the disk when copia is destroyed on return, so the caller gets the
    // path of a finished file.
    return copia.fileName();
}

// Polls every 50 ms. The condition is tried before the deadline is looked at, so it runs at least
// once, and a slow condition can overrun the limit by its own length.
bool esperarAte(const std::function<bool()>& condicao, int milissegundos)
{
    const QDeadlineTimer prazo(milissegundos);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        // qWait runs the event loop; without it timers, painting, sockets and the browser's
        // callbacks would stand still and the condition could not change.
        QTest::qWait(50);
    }
    return true;
}

// A movie's picture: most pixels off the empty page's colour, and many colours
// (an empty or blank view has one or two).
bool temFilme(const QImage& imagem)
{
    QSet<QRgb> cores;
    int diferentes = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const QRgb cor = imagem.pixel(x, y);
            cores.insert(cor);
            diferentes += cor != fundoVazio.rgb();
        }
    }
    // For the 468 x 60 window at one pixel per point that is 28080 pixels, so more than 14040 must
    // differ from the background.
    return diferentes > imagem.width() * imagem.height() / 2 && cores.size() > 100;
}

// A loopback HTTP server that counts the connections it gets.
class ServidorContador {
public:
    ServidorContador()
    {
        // No port is given, so the system picks a free one; endereco() reads it back from the
        // server.
        servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* conexao = servidor.nextPendingConnection()) {
                // Counted on accepting, before a byte is read, so a WebSocket or a connection that
                // sends no request counts as well. The count moves only while the event loop runs.
                ++conexoes;
                QObject::connect(conexao, &QTcpSocket::readyRead, conexao, [conexao] {
                    conexao->readAll();
                    conexao->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok");
                    conexao->disconnectFromHost();
                });
            }
        });
    }
    QString endereco(const QString& caminho) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(servidor.serverPort()).arg(caminho);
    }
    int conexoes = 0;

private:
    QTcpServer servidor;
};

class ReprodutorFlashTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ruffle is found in the program folder that the build laid out.
        PastaPrograma::definirExecutavel(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/metronomo"));
        // With the layout's zero margins the strip fills the whole window, so pictures grabbed
        // from two movies have the same size and can be compared.
        janela.resize(468, 60);
        auto* disposicao = new QVBoxLayout(&janela);
        disposicao->setContentsMargins(0, 0, 0, 0);
        flash = new ReprodutorFlash(&janela);
        disposicao->addWidget(flash);
        janela.show();
    }

    // The strip's loading sequence as the main window runs it.
    void carregar(const QString& caminho)
    {
        flash->setPlaying(false);
        flash->setMovie(caminho);
        flash->setPlaying(true);
    }

    // A failed ASSERT leaves only this helper: the test is marked as failed, but its body carries
    // on after the call.
    void carregarEEsperar(const QString& caminho)
    {
        carregar(caminho);
        ASSERT_TRUE(esperarAte([this] { return temFilme(flash->grab().toImage()); }, prazoPrimeiroQuadro));
    }

    // Returns at the first grab that differs. A false result means every grab matched over the
    // whole period, so checking that a picture is frozen takes that full time.
    bool mudaEm(int milissegundos)
    {
        const QImage antes = flash->grab().toImage();
        return esperarAte([&] { return flash->grab().toImage() != antes; }, milissegundos);
    }

    QString doRuntime(int indice) { return bannerDoRuntime(pastaFilmes, indice); }

    // Callers use the result without a null check, so the strip must have this child even while
    // the runtime shows the movie; it is then hidden, not absent.
    VistaFilmeSimples* vistaPropria() const { return flash->findChild<VistaFilmeSimples*>(); }

    // Whether the movie still runs. The runtime's is asked: the browser may
    // stop drawing a window that cannot be seen by itself, so the picture alone
    // would not tell. The strip's own drawing moves on from frame to frame.
    bool rodando()
    {
        // isHidden() looks at the view's own flag. isVisible() would also turn false when the
        // window is hidden, and a movie drawn by the strip would then be asked about in a browser
        // view that may not exist.
        if (!vistaPropria()->isHidden()) {
            const int antes = vistaPropria()->quadroAtual();
            QTest::qWait(400);
            return vistaPropria()->quadroAtual() != antes;
        }
        // With no player on the page, some() gives false, which counts as stopped.
        return executar(QStringLiteral("[...document.querySelectorAll('ruffle-player')]"
                                       ".some(jogador => jogador.ruffle().isPlaying)"))
            .toBool();
    }

    // Turns the asynchronous runJavaScript into a call that returns the script's value. It needs
    // the browser view, so a runtime movie must have been loaded first.
    QVariant executar(const QString& script)
    {
        QVariant resultado;
        bool pronto = false;
        flash->findChild<QWebEngineView*>()->page()->runJavaScript(script, [&](const QVariant& valor) {
            resultado = valor;
            pronto = true;
        });
        EXPECT_TRUE(esperarAte([&] { return pronto; }, 10000));
        return resultado;
    }

    // Declared before the window, so it is destroyed after it: the movie files outlast the strip
    // that plays them.
    QTemporaryDir pastaFilmes;
    QWidget janela;
    // Owned by janela through Qt's parent link; deleting it here as well would free it twice.
    ReprodutorFlash* flash = nullptr;
};

// The two ways a movie is shown: drawn by the strip itself, or run by the runtime.
enum class Via { propria, runtime };

// The result becomes the end of the test's name, as in "bannerEnviadoApareceEAnima/runtime", so it
// must be unique and hold only letters, digits and underscores.
std::string nomeVia(const ::testing::TestParamInfo<Via>& info)
{
    return info.param == Via::propria ? "propria" : "runtime";
}

// Runs each test body once for each way of showing a movie. filme() follows the test's parameter,
// while filmeEm() lets a test ask for the other way.
class ReprodutorFlashVia : public ReprodutorFlashTeste, public ::testing::WithParamInterface<Via> {
protected:
    QString filme(int indice) { return filmeEm(GetParam(), indice); }
    QString filmeEm(Via via, int indice) { return via == Via::propria ? banner(indice) : doRuntime(indice); }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Vias, ReprodutorFlashVia, ::testing::Values(Via::propria, Via::runtime), nomeVia);

TEST_P(ReprodutorFlashVia, bannerEnviadoApareceEAnima)
{
    carregarEEsperar(filme(0));
    EXPECT_EQ(flash->movie(), filme(0));
    EXPECT_EQ(vistaPropria()->isVisible(), GetParam() == Via::propria);
    // The browser engine is started only for a movie the strip cannot draw.
    EXPECT_EQ(flash->findChild<QWebEngineView*>() != nullptr, GetParam() == Via::runtime);
    EXPECT_TRUE(flash->playing());
    EXPECT_TRUE(mudaEm(3000));
}

TEST_P(ReprodutorFlashVia, playingFalsoCongelaEVerdadeiroRetoma)
{
    carregarEEsperar(filme(0));
    flash->setPlaying(false);
    // A frame already on its way may still be drawn after the pause, so the picture gets time to
    // settle before it is compared.
    QTest::qWait(500);
    EXPECT_FALSE(mudaEm(2000));
    flash->setPlaying(true);
    EXPECT_TRUE(mudaEm(3000));
}

// From a movie shown one way to one shown the other.
TEST_P(ReprodutorFlashVia, outroBannerSubstituiOAnterior)
{
    // The parameter names the way of the first movie and the second takes the other, so the two
    // runs cover the change in both directions.
    const Via outra = GetParam() == Via::propria ? Via::runtime : Via::propria;
    carregarEEsperar(filme(0));
    flash->setPlaying(false);
    QTest::qWait(500);
    const QImage primeiro = flash->grab().toImage();
    carregar(filmeEm(outra, 1));
    // Paused straight after loading: the new movie must still replace the old picture, though it
    // has had no time to play.
    flash->setPlaying(false);
    // Compared with the saved picture because temFilme() accepts any movie and could not tell the
    // second banner from the first.
    EXPECT_TRUE(esperarAte([&] { return flash->grab().toImage() != primeiro; }, 10000));
    EXPECT_TRUE(esperarAte([&] { return vistaPropria()->isVisible() == (outra == Via::propria); }, 10000));
    EXPECT_EQ(flash->movie(), filmeEm(outra, 1));
}

// The strip's own drawing of a banner against the runtime's: only the
// pendulum and the band of light, where the two may be at other frames, and
// the edges of shapes may differ.
TEST_F(ReprodutorFlashTeste, desenhoProprioSeParececomODoRuntime)
{
    carregarEEsperar(doRuntime(0));
    flash->setPlaying(false);
    QTest::qWait(500);
    // Both pictures are brought to one pixel format, so that only colours are compared.
    const QImage runtime = flash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    carregar(banner(0));
    flash->setPlaying(false);
    ASSERT_TRUE(esperarAte([this] { return vistaPropria()->isVisible(); }, 10000));
    const QImage propria = flash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(propria.size(), runtime.size());
    qint64 diferenca = 0;
    int muitoDiferentes = 0;
    for (int y = 0; y < propria.height(); ++y) {
        for (int x = 0; x < propria.width(); ++x) {
            const QRgb a = propria.pixel(x, y), b = runtime.pixel(x, y);
            // Sum over three channels, from 0 to 765. A pixel that is 20 off in each channel gives
            // 60 and is not yet counted as far apart; 21 in each gives 63 and is.
            const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            diferenca += d;
            muitoDiferentes += d > 60;
        }
    }
    // A double, so the divisions below keep their fractions; with integers the share of distant
    // pixels would round down to 0.
    const double pixels = propria.width() * propria.height();
    // Divided by 3 because each d adds up three channels. For 28080 pixels the limit of 3.0 is a
    // total below 252720.
    EXPECT_LT(diferenca / pixels / 3, 3.0) << "mean difference per channel";
    EXPECT_LT(muitoDiferentes / pixels, 0.06) << "share of pixels far apart";
}

TEST_P(ReprodutorFlashVia, minimizadoOuEscondidoFicaParadoEVoltaAoAparecer)
{
    // For the strip's own drawing each try takes the 400 ms of rodando() and the 50 ms pause, so a
    // limit of 3000 ms leaves about seven tries.
    const auto parado = [this] { return !rodando(); };
    const auto tocando = [this] { return rodando(); };
    carregarEEsperar(filme(0));
    EXPECT_TRUE(rodando());
    janela.showMinimized();
    EXPECT_TRUE(esperarAte(parado, 3000));
    janela.showNormal();
    EXPECT_TRUE(esperarAte(tocando, 3000));
    EXPECT_TRUE(mudaEm(3000));

    janela.hide();
    EXPECT_TRUE(esperarAte(parado, 3000));
    janela.show();
    EXPECT_TRUE(esperarAte(tocando, 3000));
    EXPECT_TRUE(flash->playing()) << "the caller's setting is kept";
}

// The screen saver's announcement, as a desktop's locker sends it.
void anunciarProtecaoTela(bool ativa)
{
    // A signal goes out to whoever listens and has no reply, so the caller must poll for the
    // effect.
    QDBusMessage sinal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                    QStringLiteral("org.freedesktop.ScreenSaver"),
                                                    QStringLiteral("ActiveChanged"));
    sinal << ativa;
    QDBusConnection::sessionBus().send(sinal);
}

// Covering and locking need a real X server and a session bus: the test runs
// itself again on a display and a bus of its own.
TEST_P(ReprodutorFlashVia, cobertoOuTelaBloqueadaFicaParadoEVoltaAoSerVisto)
{
    // The child is started with the xcb platform, so it skips this branch and runs the real test
    // below; that is what ends the recursion.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        // The display and the bus live until the end of this block. The process is declared after
        // them and so is destroyed first, while both still exist.
        TelaVirtual tela;
        BarramentoSessao barramento;
        ASSERT_TRUE(tela.ativa());
        ASSERT_TRUE(barramento.ativo());
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.insert(QStringLiteral("DISPLAY"), tela.nome());
        ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), barramento.endereco());
        QProcess filho;
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        const auto* teste = ::testing::UnitTest::GetInstance()->current_test_info();
        // The full name, with the "Vias/" prefix and the parameter's suffix, makes the child run
        // just this test for just this way.
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(teste->test_suite_name()),
                                                                QLatin1String(teste->name()))});
        // Four minutes, because the child alone may wait a minute for the first frame and then up
        // to ten seconds for each change of state.
        ASSERT_TRUE(filho.waitForFinished(240000));
        EXPECT_EQ(filho.exitCode(), 0) << filho.readAll().toStdString();
        return;
    }
    const auto parado = [this] { return !rodando(); };
    const auto tocando = [this] { return rodando(); };
    carregarEEsperar(filme(0));
    EXPECT_TRUE(rodando());

    // Without a window manager the newest window lies on top.
    QWidget cobertura;
    // Reaches 20 pixels past the window on each side, so that no strip of it stays in view.
    cobertura.setGeometry(janela.geometry().adjusted(-20, -20, 20, 20));
    cobertura.show();
    EXPECT_TRUE(esperarAte(parado, 10000));
    cobertura.hide();
    EXPECT_TRUE(esperarAte(tocando, 10000));
    EXPECT_TRUE(mudaEm(3000));

    // Nothing covers the window now, so the announcement alone has to stop the movie.
    anunciarProtecaoTela(true);
    EXPECT_TRUE(esperarAte(parado, 10000));
    anunciarProtecaoTela(false);
    EXPECT_TRUE(esperarAte(tocando, 10000));
    EXPECT_TRUE(flash->playing()) << "the caller's setting is kept";
}

// Files that must leave the current picture untouched.
struct CasoRuim {
    const char* nome;
    QByteArray conteudo;
    // True when setMovie() itself must throw; false when the file is accepted and turns out to be
    // bad only later.
    bool recusadoNaHora;
};

// GoogleTest finds this by the argument's type and prints the short name in place of the file's
// bytes.
void PrintTo(const CasoRuim& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// Each bad file after a movie shown either way.
class FilmeRuim : public ReprodutorFlashTeste, public ::testing::WithParamInterface<std::tuple<CasoRuim, Via>> {};

TEST_P(FilmeRuim, deixaAImagemAnterior)
{
    const QString anteriorFilme = std::get<Via>(GetParam()) == Via::propria ? banner(0) : doRuntime(0);
    carregarEEsperar(anteriorFilme);
    flash->setPlaying(false);
    // The earlier movie must stand still before its picture is saved, since the last check allows
    // no pixel to differ.
    QTest::qWait(500);
    const QImage anterior = flash->grab().toImage();

    PastaTemporaria pasta;
    const CasoRuim& caso = std::get<CasoRuim>(GetParam());
    const QString caminho = pasta.escrever(QStringLiteral("ruim.swf"), caso.conteudo);
    bool recusado = false;
    try {
        flash->setMovie(caminho);
    } catch (const FilmeRecusadoException&) {
        recusado = true;
    }
    EXPECT_EQ(recusado, caso.recusadoNaHora);
    // A refused file leaves the old path in place. An accepted one is reported as the current
    // movie, even though its picture never appears.
    EXPECT_EQ(flash->movie(), recusado ? anteriorFilme : caminho);
    // Gives the runtime time to find the damage in an accepted file, so a late change of the
    // picture would be seen too.
    QTest::qWait(3000);
    EXPECT_EQ(flash->grab().toImage(), anterior);
}

// Four files after each of two ways make eight tests. The noise case passes its length of 12
// explicitly, because the header holds zero bytes and would otherwise be cut at the first one.
INSTANTIATE_TEST_SUITE_P(
    Casos, FilmeRuim,
    ::testing::Combine(::testing::Values(
        CasoRuim{"cortado", [] {
                     // Runs while the tests are being registered, before any SetUp(), so it may
                     // rely only on the build's fixed folder.
                     QFile arquivo(banner(1));
                     arquivo.open(QIODevice::ReadOnly);
                     return arquivo.readAll().chopped(100);
                 }(),
                 true},
        CasoRuim{"texto", QByteArray("this is not a movie"), true},
        CasoRuim{"vazio", QByteArray(), true},
        // Lengths that add up, but the LZMA data inside is noise: only the
        // runtime finds out, later.
        CasoRuim{"lzma_estragado",
                 QByteArray("ZWS\x0D\xE8\x03\x00\x00\x14\x00\x00\x00", 12) + QByteArray(25, '\x5A'), false}),
                       ::testing::Values(Via::propria, Via::runtime)),
    [](const ::testing::TestParamInfo<std::tuple<CasoRuim, Via>>& info) {
        // Joins both parameters, as in "lzma_estragado_apos_runtime", since neither is unique by
        // itself.
        return std::string(std::get<CasoRuim>(info.param).nome)
            + (std::get<Via>(info.param) == Via::propria ? "_apos_propria" : "_apos_runtime");
    });

TEST_F(ReprodutorFlashTeste, arquivoInexistenteERecusado)
{
    EXPECT_THROW(flash->setMovie(QStringLiteral("/nao/existe.swf")), FilmeRecusadoException);
    EXPECT_TRUE(flash->movie().isEmpty());
}

TEST_F(ReprodutorFlashTeste, paginaNaoAlcancaEnderecosDeFora)
{
    // A runtime movie, because only that one brings up the browser page in which the scripts run.
    carregarEEsperar(doRuntime(0));
    ServidorContador servidor;
    const QString endereco = servidor.endereco(QStringLiteral("x"));
    // Tries four kinds of request that leave the page in place. The two-argument arg() fills every
    // %1 with the http address and %2 with its ws form.
    executar(QStringLiteral("fetch('%1').catch(() => {});"
                            "new Image().src = '%1';"
                            "const quadro = document.createElement('iframe'); quadro.src = '%1';"
                            "document.body.appendChild(quadro);"
                            "new WebSocket('%2');")
                 .arg(endereco, QString(endereco).replace(QStringLiteral("http:"), QStringLiteral("ws:"))));
    // Kept apart and run last: a navigation that succeeded would replace the page and could cancel
    // the requests above.
    executar(QStringLiteral("window.open('%1'); location.href = '%1';").arg(endereco));
    QTest::qWait(3000);
    EXPECT_EQ(servidor.conexoes, 0);
    EXPECT_TRUE(mudaEm(3000)) << "the movie still plays";
}

TEST_F(ReprodutorFlashTeste, paginaNaoSaiDoLugarNemParaOProprioEsquema)
{
    carregarEEsperar(doRuntime(0));
    QWebEngineView* vista = flash->findChild<QWebEngineView*>();
    // Saved before the attempts, as the address the view must still have at the end.
    const QUrl propria = vista->url();
    executar(QStringLiteral("location.href = 'metronomo-banner://reprodutor/?outra';"));
    QTest::qWait(2000);
    // A reload would keep the same address, so the comparison of addresses cannot notice it; the
    // check that the movie still moves is there for this step.
    executar(QStringLiteral("location.reload();"));
    QTest::qWait(2000);
    EXPECT_EQ(vista->url().toString(), propria.toString());
    EXPECT_TRUE(mudaEm(3000)) << "the movie still plays";
}

TEST_F(ReprodutorFlashTeste, esquemaServeSoAPaginaORuffleEOFilmeAtual)
{
    carregarEEsperar(doRuntime(0));
    // The second load makes the first movie an old one: the current one is expected as 2.swf, and
    // 1.swf must no longer be served.
    carregarEEsperar(doRuntime(1));
    // The request is synchronous, so the script can return the status directly. A request that
    // throws gives -1, which the checks for "not 200" accept like any error status.
    const auto status = [this](const QString& caminho) {
        return executar(QStringLiteral("(() => { const p = new XMLHttpRequest();"
                                       "p.open('GET', 'metronomo-banner://reprodutor%1', false);"
                                       "try { p.send(); return p.status; } catch (e) { return -1; } })()")
                            .arg(caminho))
            .toInt();
    };
    EXPECT_EQ(status(QStringLiteral("/ruffle/ruffle.js")), 200);
    EXPECT_EQ(status(QStringLiteral("/filme/2.swf")), 200) << "the current movie";
    EXPECT_NE(status(QStringLiteral("/filme/1.swf")), 200) << "an earlier movie";
    EXPECT_NE(status(QStringLiteral("/ruffle/../../../../etc/passwd")), 200);
    // The escapes survive the arg() in the lambda, because text that has been put in is not
    // searched again for place markers.
    EXPECT_NE(status(QStringLiteral("/ruffle/%2e%2e/%2e%2e/%2e%2e/etc/passwd")), 200);
    EXPECT_NE(status(QStringLiteral("/..%2f..%2f..%2fetc%2fpasswd")), 200);
    EXPECT_NE(status(QStringLiteral("/ruffle/")), 200);
}

// The request filter on its own, on a page without the strip's other locks.
class FiltroRequisicoes : public ::testing::TestWithParam<bool> {};

// The run without the filter is the control: it shows that this page does connect, so zero
// connections in the other run are due to the filter.
TEST_P(FiltroRequisicoes, bloqueiaTudoQueNaoSejaNosso)
{
    const bool comFiltro = GetParam();
    ServidorContador servidor;
    QWebEngineProfile perfil;
    FiltroRequisicoesReprodutor filtro;
    if (comFiltro)
        perfil.setUrlRequestInterceptor(&filtro);
    {
        // The inner block destroys the page before the profile, as Qt requires of a page that uses
        // its own profile.
        QWebEnginePage pagina(&perfil);
        bool carregada = false;
        QObject::connect(&pagina, &QWebEnginePage::loadFinished, [&] { carregada = true; });
        pagina.setHtml(QStringLiteral("<img src='%1'><script>fetch('%2')</script>")
                           .arg(servidor.endereco(QStringLiteral("imagem")), servidor.endereco(QStringLiteral("busca"))));
        ASSERT_TRUE(esperarAte([&] { return carregada; }, 30000));
        // The result is not needed. Without the filter the wait ends at the first connection; with
        // it the full three seconds pass, leaving room for a late one.
        esperarAte([&] { return servidor.conexoes > 0; }, 3000);
    }
    if (comFiltro)
        EXPECT_EQ(servidor.conexoes, 0);
    else
        EXPECT_GT(servidor.conexoes, 0) << "without the filter the page does reach the server";
}

INSTANTIATE_TEST_SUITE_P(ComESem, FiltroRequisicoes, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two runs, which Bool() would otherwise number 0 and 1.
                             return std::string(info.param ? "comFiltro" : "semFiltro");
                         });
