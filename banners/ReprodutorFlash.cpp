// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/ReprodutorFlash.h"

#include "banners/FilmeSimples.h"
#include "banners/FilmeSwf.h"
#include "banners/ProtecaoReprodutor.h"
#include "banners/ServidorReprodutor.h"
#include "banners/VisibilidadeJanela.h"
#include "banners/VistaFilmeSimples.h"
#include "platform/PastaPrograma.h"
#include "platform/Registro.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPalette>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>
#include <unistd.h>

namespace {

// No banner comes near this; a bigger file is refused without being read.
constexpr qint64 maiorArquivoFilme = 32 << 20;
// The strip's colour while no movie is shown, from the first moment on.
const QColor corVazia(0x10, 0x12, 0x14);
// The browser engine for one tiny local page: no GPU process (software
// drawing, in the browser process), audio in the browser process, one raster
// thread, nothing done in the background for a browser user, and the runtime's
// WebAssembly compiled a function at a time as the movie first needs it, on
// the page's own thread: compiler and collector threads of the script engine
// cost tens of MiB for a runtime that takes a small share of the page's time.
constexpr char opcoesNavegador[] =
    "--disable-gpu --disable-gpu-compositing --in-process-gpu --num-raster-threads=1 --renderer-process-limit=1 "
    "--disable-features=AudioServiceOutOfProcess --disable-background-networking --disable-component-update "
    "--disable-breakpad --js-flags=--wasm-lazy-compilation,--single-threaded";

}  // namespace

void prepararReprodutorFlash(bool verboso)
{
    // The engine writes its log straight to the terminal, past the program's
    // register: it is switched off unless asked for.
    if (!verboso) {
        QByteArray opcoes = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        opcoes += " --disable-logging --log-level=3";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", opcoes.trimmed());
    }
    // The browser engine's sandbox cannot start for root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A 468 x 60 strip costs less drawn by the processor than through a
    // (mostly emulated) OpenGL: in the browser view and in the browser engine.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // So nothing loads an OpenGL driver at all: Mesa's software one, with its
    // compiler, is some 40 MiB of memory that nothing here draws with.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + ' ' + opcoesNavegador);
    // The engine reports its graphics set-up at start, which tells a user nothing.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QWebEngineUrlScheme esquema(esquemaReprodutor);
    esquema.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure, so the runtime gets a secure context; CORS, so it may request its files.
    esquema.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(esquema);
}

ReprodutorFlash::ReprodutorFlash(QWidget* parent) : QWidget(parent), vistaSimples(new VistaFilmeSimples(this))
{
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, corVazia);
    setPalette(paleta);
    setAutoFillBackground(true);
    vistaSimples->hide();
}

ReprodutorFlash::~ReprodutorFlash()
{
    // The page must go before the profile it was made from.
    delete vista;
    delete pagina;
}

void ReprodutorFlash::prepararRuntime()
{
    if (pagina)
        return;
    // Off the record: nothing of the banners is written to the user's disk.
    perfil = new QWebEngineProfile(this);
    servidor = new ServidorReprodutor(PastaPrograma::pasta() + QStringLiteral("ruffle"), this);
    perfil->installUrlSchemeHandler(esquemaReprodutor, servidor);
    perfil->setUrlRequestInterceptor(new FiltroRequisicoesReprodutor(perfil));
    pagina = new PaginaReprodutor(perfil, ServidorReprodutor::enderecoPagina(), this);

    QWebEngineSettings* ajustes = pagina->settings();
    ajustes->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    ajustes->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    ajustes->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    ajustes->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    ajustes->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    ajustes->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);

    pagina->setBackgroundColor(corVazia);
    vista = new QWebEngineView(this);
    vista->setPage(pagina);
    vista->setContextMenuPolicy(Qt::NoContextMenu);
    // The metronome keeps the keyboard; the strip is only looked at.
    vista->setFocusPolicy(Qt::NoFocus);
    vista->setGeometry(rect());
    vista->show();
    // The strip's own drawing lies over the browser view while it shows a movie.
    vistaSimples->raise();
    connect(pagina, &QWebEnginePage::titleChanged, this, &ReprodutorFlash::paginaExibiu);

    connect(pagina, &QWebEnginePage::loadFinished, this, [this](bool carregada) {
        paginaPronta = carregada;
        sincronizar();
    });
    pagina->load(ServidorReprodutor::enderecoPagina());
}

bool ReprodutorFlash::playing() const
{
    return tocando;
}

void ReprodutorFlash::setPlaying(bool tocar)
{
    tocando = tocar;
    sincronizar();
}

QString ReprodutorFlash::movie() const
{
    return caminhoFilme;
}

void ReprodutorFlash::setMovie(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw FilmeRecusadoException("cannot open the movie file");
    if (arquivo.size() > maiorArquivoFilme)
        throw FilmeRecusadoException("the movie file is too big");
    // What was checked is what gets played, even if the file changes later.
    const QByteArray filme = arquivo.readAll();
    if (!filmeSwfIntegro(filme))
        throw FilmeRecusadoException("not a whole Flash movie");
    QString motivo;
    if (std::optional<FilmeSimples> simples = FilmeSimples::ler(filme, motivo)) {
        vistaSimples->setFilme(std::make_shared<const FilmeSimples>(std::move(*simples)));
        vistaSimples->show();
        enderecoFilme.clear();
    } else {
        Registro::escrever("banner", QStringLiteral("%1 runs in the Flash runtime (%2)").arg(caminho, motivo));
        prepararRuntime();
        enderecoFilme = servidor->publicarFilme(filme).toString();
    }
    caminhoFilme = caminho;
    sincronizar();
}

void ReprodutorFlash::paginaExibiu(const QString& endereco)
{
    if (endereco.isEmpty() || endereco != enderecoFilme)
        return;
    vistaSimples->hide();
    vistaSimples->setFilme(nullptr);
    sincronizar();
}

void ReprodutorFlash::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    vistaSimples->setGeometry(rect());
    if (vista)
        vista->setGeometry(rect());
}

void ReprodutorFlash::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Whether the strip can be seen is a matter of its top-level window.
    if (!vigia || vigia->parent() != window()) {
        delete vigia;
        vigia = new VigiaVisibilidade(window());
        connect(vigia, &VigiaVisibilidade::mudou, this, &ReprodutorFlash::sincronizar);
    }
    sincronizar();
}

void ReprodutorFlash::hideEvent(QHideEvent* evento)
{
    QWidget::hideEvent(evento);
    sincronizar();
}

bool ReprodutorFlash::visivelAoUsuario() const
{
    return isVisible() && vigia && vigia->visivel();
}

void ReprodutorFlash::sincronizar()
{
    const bool ativo = tocando && visivelAoUsuario();
    vistaSimples->setAtivo(ativo);
    if (!pagina)
        return;
    // A held movie still wakes the page for every picture of the display; a
    // page the engine takes for hidden draws nothing and runs no frames.
    pagina->setVisible(visivelAoUsuario() && !enderecoFilme.isEmpty());
    if (!paginaPronta)
        return;
    const QJsonArray argumentos{enderecoFilme, ativo};
    const QString lista = QString::fromUtf8(QJsonDocument(argumentos).toJson(QJsonDocument::Compact));
    pagina->runJavaScript(QStringLiteral("definirEstado(...%1)").arg(lista));
}
