// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Fprincipal.h"

#include "banners/GerenciadorPublicidade.h"
#include "banners/ReprodutorFlash.h"
#include "banners/ThreadAtualizarBase.h"
#include "common/Dexception.h"
#include "common/Utilgui.h"
#include "controls/ControleImagem.h"
#include "controls/FiguraPrograma.h"
#include "controls/ImagemGiratoria.h"
#include "controls/LinhaBatidas.h"
#include "controls/Orvelbutton3d.h"
#include "engine/Compassos.h"
#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"
#include "midi/Fassistenteconfiguracaodriver.h"
#include "platform/Aplicacao.h"
#include "ui/AcessivelPrincipal.h"
#include "ui/ErroPadrao.h"
#include "ui/Fachada.h"
#include "ui/FachadaGUI.h"
#include "ui/ProcessadorAbaMetronomo.h"
#include "ui/TecladoPrincipal.h"
#include "ui/TextosAcessiveis.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWindow>

// Builds the main window, a frameless face of fixed size cut to shape by a mask, and links its
// controls to the panel behind them. What the user does goes from a control's signal through a
// wrapped handler to the panel or the facade; what is played comes back through the small setters
// that move the pointer, the lights and the row of beats. The first showing queues the start-up
// work, which applies a sound driver, and closing saves the settings before asking the application
// to end. This pointer and the facade's visor are set and cleared together.
TformPrincipal* formPrincipal = nullptr;

namespace {

// In milliseconds, as QTimer takes it: the banner changes every two minutes.
constexpr int intervaloBanner = 120000;

// The constructor calls this once for the set-up alone, after the controls are built; the handlers
// then use it to reach the same panel.
ProcessadorAbaMetronomo* painel()
{
    return ProcessadorAbaMetronomo::getInstancia();
}

// The caption font of the panel: bold, 8 points at the desktop's usual 96 dpi,
// given in pixels because the face is drawn in pixels.
FonteTexto fonteLegenda(const QPalette& paleta)
{
    FonteTexto legenda;
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
    legenda.fonte.setPixelSize(11);
    legenda.fonte.setBold(true);
    legenda.cor = paleta.color(QPalette::Highlight);
    return legenda;
}

// A key with its released and pressed pictures, applied in the order a form
// loads them: the released picture last, so the key starts released.
TOrvelButton3D* criarBotao(QWidget* pai, const char* nome, const QRect& area, const QString& desenho)
{
    // The parent owns the key and deletes it with the window, so the pointers kept in the form
    // need no delete.
    auto* botao = new TOrvelButton3D(pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setGeometry(area);
    botao->SetImagemPressionada(figuraPrograma(desenho + QStringLiteral("-pressionado")));
    botao->SetImagemSolta(figuraPrograma(desenho + QStringLiteral("-solto")));
    return botao;
}

// Start, stop and tap: the caption centred across, its top 12 pixels down.
TOrvelButton3D* criarBotaoComLegenda(QWidget* pai, const char* nome, const QString& desenho)
{
    // All three keys share this rectangle and lie on top of one another. Which one can be seen and
    // pressed depends on which are visible and, among those, on the one created last.
    TOrvelButton3D* botao = criarBotao(pai, nome, {69, 260, 77, 38}, desenho);
    botao->SetTextY(12);
    botao->SetTextFont(fonteLegenda(pai->palette()));
    return botao;
}

ControleImagem* criarImagem(QWidget* pai, const char* nome, const QRect& area, const QString& desenho)
{
    auto* imagem = new ControleImagem(pai);
    imagem->setObjectName(QLatin1String(nome));
    imagem->setGeometry(area);
    imagem->setImagem(figuraPrograma(desenho));
    return imagem;
}

ImagemGiratoria* criarImagemGiratoria(QWidget* pai, const char* nome, const QString& desenho, double angulo)
{
    auto* imagem = new ImagemGiratoria(pai);
    imagem->setObjectName(QLatin1String(nome));
    // Fills its parent, whose geometry must therefore be set already: a panel still without its
    // size would give the wrong area. criarPainel sets it before the picture is made.
    imagem->setGeometry(pai->rect());
    imagem->setImagem(figuraPrograma(desenho));
    imagem->setCentralizada(true);
    imagem->setTransparente(true);
    imagem->SetAngle(angulo);
    return imagem;
}

// A display's digits: the caption font in the face's blue light.
QLabel* criarVisor(QWidget* painel, const char* nome, const QString& texto, const QRect& area)
{
    auto* visor = new QLabel(texto, painel);
    visor->setObjectName(QLatin1String(nome));
    visor->setGeometry(area);
    visor->setAlignment(Qt::AlignCenter);
    const FonteTexto legenda = fonteLegenda(painel->palette());
    visor->setFont(legenda.fonte);
    QPalette cor = visor->palette();
    // A label draws its text in the WindowText role. Only that role changes, in a copy of the
    // palette, so the rest still follows the desktop.
    cor.setColor(QPalette::WindowText, legenda.cor);
    visor->setPalette(cor);
    return visor;
}

// A drop-down list in the face's small type, its items as tall as the type.
QComboBox* criarLista(QWidget* pai, const char* nome, const QRect& area, const QStringList& itens)
{
    auto* lista = new QComboBox(pai);
    lista->setObjectName(QLatin1String(nome));
    lista->setGeometry(area);
    lista->addItems(itens);
    // The style's own menu-like delegate would ignore the item height.
    lista->setItemDelegate(new QStyledItemDelegate(lista));
    // The hint is stored on each item, so an item added later would come out at the delegate's own
    // height. The width of 0 leaves the list's width to the control.
    for (int item = 0; item < lista->count(); ++item)
        lista->setItemData(item, QSize(0, 13), Qt::SizeHintRole);
    return lista;
}

// The volume: a thin groove lit in the face's blue up to a graphite cap.
QSlider* criarVolume(QWidget* pai, const char* nome, const QRect& area)
{
    auto* volume = new QSlider(Qt::Horizontal, pai);
    volume->setObjectName(QLatin1String(nome));
    volume->setGeometry(area);
    // The slider's value is the volume itself, handed over by its handler without conversion.
    volume->setRange(0, 100);
    volume->setSingleStep(ProcessadorAbaMetronomo::passoVolume);
    // The arrow keys move by one step, Page Up and Page Down by four.
    volume->setPageStep(4 * ProcessadorAbaMetronomo::passoVolume);
    // The cap is 12 pixels high: the 4 of the groove plus 4 above and 4 below, from the negative
    // margin. The sub-page is the part of the groove before the cap, which is why it alone is lit.
    volume->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; background: #0b0d10; border-radius: 2px; }"
        "QSlider::sub-page:horizontal { background: #3c9fdc; border-radius: 2px; }"
        "QSlider::handle:horizontal { width: 10px; margin: -4px 0; border-radius: 5px;"
        " border: 1px solid #0b0d10;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6b747e, stop:1 #3b4148); }"));
    return volume;
}

// A borderless panel that only groups its controls; the face shows through it.
QWidget* criarPainel(QWidget* pai, const char* nome, const QRect& area)
{
    // Hiding or showing this one widget does the same to everything in it, which the beat and bar
    // lights rely on. It also clips its children to its own rectangle.
    auto* grupo = new QWidget(pai);
    grupo->setObjectName(QLatin1String(nome));
    grupo->setGeometry(area);
    return grupo;
}

}  // namespace

// The function try block also covers the base class and the members. A constructor's handler
// rethrows when it ends, so the caller still gets the exception once the pointers below are
// cleared.
TformPrincipal::TformPrincipal()
try : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    // Published before anything is built: the panel's set-up runs inside this constructor and is
    // given no window, so it can only find one that is already registered.
    formPrincipal = this;
    FachadaGUI::getInstancia()->setVisor(this);
    instalarAcessibilidade();
    criarControles();
    // The panel's set-up: texts, face, knob, and the clock opened once.
    painel();
    nomearControles(this);
    new TecladoPrincipal(this);
    // The banners are loaded before carregarBanner, at the end, asks for the next one.
    GerenciadorPublicidade::getInstancia()->carregarBanners();
    ativarFormato();
    carregarBanner();
} catch (...) {
    // The half-built window is gone: nobody may reach it any more.
    formPrincipal = nullptr;
    FachadaGUI::getInstancia()->setVisor(nullptr);
}

TformPrincipal::~TformPrincipal()
{
    // Clears the pointers only if they still stand for this window; one registered since then
    // keeps its place.
    if (formPrincipal == this) {
        formPrincipal = nullptr;
        FachadaGUI::getInstancia()->setVisor(nullptr);
    }
}

// Creates the controls from back to front, as a later sibling lies over an earlier one, and
// connects them only at the end. Filling a list changes its index and signals it, so an earlier
// connection would call the panel before the window is complete.
void TformPrincipal::criarControles()
{
    setObjectName(QStringLiteral("formPrincipal"));
    // The taskbar shows the window's title; the face carries no caption bar.
    setWindowTitle(Fachada::getInstancia()->getTexto(QStringLiteral("geral"), QStringLiteral("nomeAplicacao")));
    // Fixed because the children are placed by absolute pixels and no layout would move them.
    setFixedSize(500, 533);
    QFont fonte(QStringLiteral("DejaVu Sans"));
    // In pixels, so that the text keeps fitting the pixel rectangles at any dpi setting. The
    // children inherit this font unless they set their own.
    fonte.setPixelSize(11);
    setFont(fonte);

    // Created first so that it lies behind the rest. It receives the presses that no other control
    // takes, and those are what drag the window.
    imgBackGround = new ControleImagem(this);
    imgBackGround->setObjectName(QStringLiteral("imgBackGround"));
    imgBackGround->setGeometry(rect());

    btnMetronomoParar = criarBotaoComLegenda(this, "btnMetronomoParar", QStringLiteral("parar"));
    btnMetronomoTAPClique = criarBotaoComLegenda(this, "btnMetronomoTAPClique", QStringLiteral("tap"));
    btnMetronomoIniciar = criarBotaoComLegenda(this, "btnMetronomoIniciar", QStringLiteral("iniciar"));
    btnMetronomoSelecionarTAP =
        criarBotao(this, "btnMetronomoSelecionarTAP", {111, 219, 36, 40}, QStringLiteral("modo-tap"));
    btnMetronomoSelecionarTAP->setTransparente(true);
    btnMetronomoSelecionar =
        criarBotao(this, "btnMetronomoSelecionar", {69, 219, 38, 40}, QStringLiteral("modo-metronomo"));
    btnMetronomoSelecionar->setTransparente(true);
    // Each "selected" picture covers the key of its own mode, at the same place and size, so the
    // active mode's key cannot be pressed again. The window starts with the metronome's picture
    // shown and the tap's hidden, which leaves the tap key within reach.
    btnMetronomoSelecionado = criarImagem(this, "btnMetronomoSelecionado", {69, 219, 38, 40},
                                          QStringLiteral("modo-metronomo-selecionado"));
    btnMetronomoSelecionado->setTransparente(true);
    btnTapSelecionado =
        criarImagem(this, "btnTapSelecionado", {111, 219, 36, 40}, QStringLiteral("modo-tap-selecionado"));
    btnTapSelecionado->setTransparente(true);
    btnTapSelecionado->hide();
    OrvelButton3Dclose = criarBotao(this, "OrvelButton3Dclose", {454, 106, 24, 25}, QStringLiteral("fechar"));
    OrvelButton3Dminimize =
        criarBotao(this, "OrvelButton3Dminimize", {451, 137, 23, 23}, QStringLiteral("minimizar"));
    btnMenosTempo = criarBotao(this, "btnMenosTempo", {252, 51, 20, 20}, QStringLiteral("menos"));
    btnMaisTempo = criarBotao(this, "btnMaisTempo", {303, 51, 20, 20}, QStringLiteral("mais"));

    // The items follow the order of the compassos table, so an item's index is also its place in
    // that table.
    QStringList textosCompassos;
    for (const Compasso& compasso : compassos)
        textosCompassos.append(QLatin1String(compasso.texto));
    comboCompassoMetronomo = criarLista(this, "comboCompassoMetronomo", {79, 327, 57, 21}, textosCompassos);

    // The panel is narrower than what it holds: the picture is 33 pixels wide and the digits 31,
    // but only 26 show.
    panelMetronomoBPM = criarPainel(this, "panelMetronomoBPM", {272, 50, 26, 18});
    Image8 = criarImagem(panelMetronomoBPM, "Image8", {0, 0, 33, 17}, QStringLiteral("visor"));
    Image8->setCentralizada(true);
    // Created after the picture so that the digits lie over it.
    lblMetronomoBPM = criarVisor(panelMetronomoBPM, "lblMetronomoBPM", QStringLiteral("240"), {0, 2, 31, 15});

    // The light is switched by showing or hiding this panel, not the picture inside it.
    panelMetronomoBatida = criarPainel(this, "panelMetronomoBatida", {344, 275, 11, 14});
    imgMetronomoBatida =
        criarImagem(panelMetronomoBatida, "imgMetronomoBatida", panelMetronomoBatida->rect(), QStringLiteral("batida"));
    imgMetronomoBatida->setTransparente(true);
    panelMetronomoCompasso = criarPainel(this, "panelMetronomoCompasso", {425, 276, 12, 12});
    imgMetronomoCompasso =
        criarImagem(panelMetronomoCompasso, "imgMetronomoCompasso", {0, 0, 12, 11}, QStringLiteral("compasso"));

    panelMetronomoFundoVel = criarPainel(this, "panelMetronomoFundoVel", {249, 73, 77, 77});
    // The backdrop stays still while the knob, created after it over the same area, turns on top.
    imgMetronomoFundoVel = criarImagem(panelMetronomoFundoVel, "imgMetronomoFundoVel", panelMetronomoFundoVel->rect(),
                                       QStringLiteral("fundo-botao-tempo"));
    btnMetronomoBMP = criarImagemGiratoria(panelMetronomoFundoVel, "btnMetronomoBMP", QStringLiteral("botao-tempo"), 0);
    btnMetronomoBMP->setCursor(Qt::PointingHandCursor);

    // Built as the knob is: a still backdrop first, then the picture that turns.
    panelMetronomoPonteiro = criarPainel(this, "panelMetronomoPonteiro", {353, 289, 75, 75});
    Image4 = criarImagem(panelMetronomoPonteiro, "Image4", panelMetronomoPonteiro->rect(),
                         QStringLiteral("fundo-ponteiro"));
    rotateImagePonteiro =
        criarImagemGiratoria(panelMetronomoPonteiro, "rotateImagePonteiro", QStringLiteral("ponteiro"), 45);

    linhaBatidas = new LinhaBatidas(this);
    linhaBatidas->setObjectName(QStringLiteral("linhaBatidas"));
    linhaBatidas->setGeometry(194, 219, 112, 50);
    // The order must match Subdivisao::Tipo, because the handler casts the item's index straight
    // to that kind. A new kind has to be added at the same place in both.
    QStringList subdivisoes;
    for (const char* chave : {"subdivisao1", "subdivisao2", "subdivisao3", "subdivisao4", "subdivisaoSwing"})
        subdivisoes.append(textoPainel(QLatin1String(chave)));
    comboSubdivisaoMetronomo = criarLista(this, "comboSubdivisaoMetronomo", {193, 295, 114, 21}, subdivisoes);
    // In the order of the kits table, since the handler passes the item's index to setKit.
    QStringList nomesKits;
    for (const Kit& kit : kits)
        nomesKits.append(textoPainel(QStringLiteral("kit_") + QLatin1String(kit.chave)));
    comboKitMetronomo = criarLista(this, "comboKitMetronomo", {193, 339, 114, 21}, nomesKits);
    sliderVolumeMetronomo = criarVolume(this, "sliderVolumeMetronomo", {192, 382, 88, 20});
    btnMetronomoSons = criarBotao(this, "btnMetronomoSons", {286, 381, 22, 22}, QStringLiteral("sons"));
    panelMetronomoPratica = criarPainel(this, "panelMetronomoPratica", {343, 385, 68, 15});
    lblMetronomoPratica =
        criarVisor(panelMetronomoPratica, "lblMetronomoPratica", QStringLiteral("0:00"), panelMetronomoPratica->rect());
    btnMetronomoPratica = criarBotao(this, "btnMetronomoPratica", {416, 381, 22, 22}, QStringLiteral("pratica"));
    btnMetronomoRepertorio =
        criarBotao(this, "btnMetronomoRepertorio", {30, 157, 20, 20}, QStringLiteral("repertorio"));
    panelMetronomoRepertorio = criarPainel(this, "panelMetronomoRepertorio", {55, 159, 125, 16});
    lblMetronomoRepertorio =
        criarVisor(panelMetronomoRepertorio, "lblMetronomoRepertorio", QString(), panelMetronomoRepertorio->rect());
    // Replaces the centring of criarVisor, so that the text begins at the left edge, beside its
    // key.
    lblMetronomoRepertorio->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    flash = new ReprodutorFlash(this);
    flash->setObjectName(QStringLiteral("flash"));
    // Centred across the face: 16 + 468 = 484, which leaves 16 of the 500 pixels on the right as
    // well.
    flash->setGeometry(16, 446, 468, 60);

    TimerBanner = new QTimer(this);
    TimerBanner->setObjectName(QStringLiteral("TimerBanner"));
    TimerBanner->setInterval(intervaloBanner);
    // The first timeout comes only after a whole interval; the constructor loads the first banner
    // itself.
    TimerBanner->start();

    // Needs the size set above, as it works from the window's own rectangle.
    centralizarNaTela();

    // The handlers below go through comErroPadrao because Qt does not support an exception leaving
    // a slot for its event loop. A new connection should be wrapped in the same way.
    connect(imgBackGround, &ControleImagem::OnMouseDown, this,
            comErroPadrao([this](Qt::MouseButton botao, EstadoShift shift, int x, int y) {
                imgBackGroundMouseDown(botao, shift, x, y);
            }));
    connect(imgBackGround, &ControleImagem::OnMouseMove, this,
            comErroPadrao([this](EstadoShift shift, int x, int y) { imgBackGroundMouseMove(shift, x, y); }));
    connect(btnMetronomoSelecionar, &ControleImagem::OnClick, this,
            comErroPadrao([] { painel()->selecionarMetronomo(); }));
    connect(btnMetronomoSelecionarTAP, &ControleImagem::OnClick, this,
            comErroPadrao([this] { btnMetronomoSelecionarTAPClick(); }));
    // A tap counts when the mouse goes down, with whichever button, because the tempo depends on
    // the moment of the press. The other keys act on OnClick.
    connect(btnMetronomoTAPClique, &ControleImagem::OnMouseDown, this,
            comErroPadrao([](Qt::MouseButton, EstadoShift, int, int) { painel()->cliqueTAP(); }));
    connect(comboCompassoMetronomo, &QComboBox::currentIndexChanged, this,
            comErroPadrao([](int) { painel()->alterarCompasso(); }));
    connect(linhaBatidas, &LinhaBatidas::OnAlternar, this,
            comErroPadrao([](int batida) { painel()->alternarAcento(batida); }));
    // The index gives the kind, and the amount of swing is carried over from the present
    // subdivision, so that going to another kind and back does not lose it.
    connect(comboSubdivisaoMetronomo, &QComboBox::currentIndexChanged, this, comErroPadrao([](int indice) {
                painel()->setSubdivisao(
                    Subdivisao(static_cast<Subdivisao::Tipo>(indice), painel()->getSubdivisao().swing()));
            }));
    connect(comboKitMetronomo, &QComboBox::currentIndexChanged, this, comErroPadrao([](int indice) {
                // Read, change one part and write back: a fresh Sonoridade here would lose the
                // volume and whatever else is set.
                Sonoridade sonoridade = painel()->getSonoridade();
                sonoridade.setKit(indice);
                painel()->setSonoridade(sonoridade);
            }));
    connect(sliderVolumeMetronomo, &QSlider::valueChanged, this, comErroPadrao([](int volume) {
                // The same round trip as for the kit, which keeps the kit while the volume moves.
                Sonoridade sonoridade = painel()->getSonoridade();
                sonoridade.setVolume(volume);
                painel()->setSonoridade(sonoridade);
            }));
    connect(btnMetronomoSons, &ControleImagem::OnClick, this, comErroPadrao([] { painel()->abrirSons(); }));
    connect(btnMetronomoRepertorio, &ControleImagem::OnClick, this,
            comErroPadrao([] { painel()->abrirRepertorio(); }));
    connect(btnMetronomoPratica, &ControleImagem::OnClick, this, comErroPadrao([] { painel()->abrirPratica(); }));
    connect(btnMetronomoIniciar, &ControleImagem::OnClick, this, comErroPadrao([] { painel()->iniciar(); }));
    connect(btnMetronomoParar, &ControleImagem::OnClick, this, comErroPadrao([] { painel()->parar(); }));
    connect(OrvelButton3Dclose, &ControleImagem::OnClick, this,
            comErroPadrao([this] { OrvelButton3DcloseClick(); }));
    connect(OrvelButton3Dminimize, &ControleImagem::OnClick, this,
            comErroPadrao([this] { OrvelButton3DminimizeClick(); }));
    connect(btnMenosTempo, &ControleImagem::OnClick, this, comErroPadrao([] { painel()->alterarTempo(-1); }));
    connect(btnMaisTempo, &ControleImagem::OnClick, this, comErroPadrao([] { painel()->alterarTempo(1); }));
    // Press, drag and release all go to the panel, which turns them into the knob's movement; the
    // window keeps nothing about this drag.
    connect(btnMetronomoBMP, &ControleImagem::OnMouseDown, this,
            comErroPadrao([](Qt::MouseButton botao, EstadoShift shift, int x, int y) {
                painel()->pressionarBotao(botao, shift, x, y);
            }));
    connect(btnMetronomoBMP, &ControleImagem::OnMouseMove, this,
            comErroPadrao([](EstadoShift shift, int x, int y) { painel()->arrastarBotao(shift, x, y); }));
    connect(btnMetronomoBMP, &ControleImagem::OnMouseUp, this,
            comErroPadrao([](Qt::MouseButton, EstadoShift, int, int) { painel()->soltarBotao(); }));
    connect(TimerBanner, &QTimer::timeout, this, comErroPadrao([this] { TimerBannerTimer(); }));
}

void TformPrincipal::ativarFormato()
{
    // The window keeps the pixels of the mask unlike its top-left one; clicks
    // on the rest reach whatever lies behind. The mask is in the window's
    // pixels at any device pixel ratio, as the window's shape is.
    const QImage mascara(QStringLiteral(":/arte/mascara.png"));
    // The comparison is exact: a shade that differs even slightly from the corner counts as part
    // of the window. The picture's top-left pixel must therefore lie outside the face.
    QImage bits = mascara.createMaskFromColor(mascara.pixel(0, 0), Qt::MaskOutColor);
    // A mask carries no colours of its own, and a bitmap reads its bits by
    // colour: bit 1 must read as color1, the pixels kept.
    bits.setColorTable({QColor(Qt::color0).rgb(), QColor(Qt::color1).rgb()});
    setMask(QBitmap::fromImage(bits));
}

void TformPrincipal::centralizarNaTela()
{
    // Without a primary screen the window stays where it is. The available area leaves out the
    // desktop's bars: one of 1920 by 1040 at the origin has its centre at 959, 519, the window's
    // own is 249, 266, and so the window goes to 710, 253.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TformPrincipal::carregarBanner()
{
    // Asked for outside the try, so a failure here goes on to the caller; only what the player
    // throws is swallowed.
    const QString caminho = GerenciadorPublicidade::getInstancia()->getProximoBanner();
    // A movie the player refuses leaves the strip as it was; the next one may play.
    try {
        // The old movie is stopped before the swap, and the new one plays only once setMovie has
        // accepted it.
        flash->setPlaying(false);
        flash->setMovie(caminho);
        flash->setPlaying(true);
    } catch (...) {
    }
}

void TformPrincipal::setAnguloPonteiro(int graus)
{
    rotateImagePonteiro->SetAngle(graus);
}

void TformPrincipal::setBatidaVisivel(bool visivel)
{
    // Acts on the panel, and the picture inside follows its parent.
    panelMetronomoBatida->setVisible(visivel);
}

void TformPrincipal::setCompassoVisivel(bool visivel)
{
    panelMetronomoCompasso->setVisible(visivel);
}

void TformPrincipal::setBatidaAtual(int batida)
{
    linhaBatidas->setAtual(batida);
}

void TformPrincipal::setContagem(int batida)
{
    // The count-in has a setter of its own in the row, apart from the beat being played.
    linhaBatidas->setContagem(batida);
}

void TformPrincipal::setTempoTocado(int bpm)
{
    // Unlike the setters around it, this one changes no control here: the panel decides how to
    // follow the tempo.
    painel()->seguirTempo(bpm);
}

// Nothing limits this to the first showing: if the program hides the window and shows it again,
// FormShow runs once more. Coming back from minimized is the desktop's doing and does not count.
void TformPrincipal::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Shown by the program, not restored by the desktop. The handler runs once
    // the window is on screen, so the wizard it may open comes up over it.
    if (!evento->spontaneous())
        QMetaObject::invokeMethod(this, comErroPadrao([this] { FormShow(); }), Qt::QueuedConnection);
}

void TformPrincipal::closeEvent(QCloseEvent* evento)
{
    // The wrapper returns a callable, which is run on the spot. The saving is thus done before the
    // event is accepted and the application is asked to end.
    comErroPadrao([this] { FormClose(); })();
    evento->accept();
    // Closing the main window ends the application.
    Aplicacao::solicitarTermino();
}

// Runs from the event loop after the window is shown: it starts the update, lets the panel give
// its warning about the repertoire, and then settles the sound driver.
void TformPrincipal::FormShow()
{
    // Never waited for: the update may outlive the window; it deletes itself.
    (new TThreadAtualizarBase(true))->start(QThread::LowPriority);
    painel()->avisarDanoRepertorio();
    // Without the wizard's form no driver is applied at all, not even one already configured.
    if (!formAssistenteConfiguracaoDriver)
        return;
    try {
        Fachada* fachada = Fachada::getInstancia();
        // -1 means that none is configured, and only then does the wizard open.
        const int driver = fachada->getDriverConfigurado();
        if (driver == -1) {
            // A choice of 2 applies driver 2; a cancelled wizard returns -1, which becomes 0.
            const int escolhido = formAssistenteConfiguracaoDriver->executar();
            // Cancelled: the first device, which is always there.
            fachada->aplicarDriver(escolhido == -1 ? 0 : escolhido);
        } else {
            fachada->aplicarDriver(driver);
        }
    } catch (DException* erro) {
        // The exception is thrown by pointer, so it belongs to this handler: shown first, then
        // deleted. An exception of another type passes on to the wrapper around FormShow.
        mostrarErro(erro);
        delete erro;
    }
}

void TformPrincipal::FormClose()
{
    // Called from closeEvent, so every way of closing the window through its close event saves
    // both the configuration and the panel's state.
    Fachada::getInstancia()->salvarConfiguracao();
    painel()->salvarEstado();
}

void TformPrincipal::imgBackGroundMouseDown(Qt::MouseButton botao, EstadoShift, int x, int y)
{
    // The other buttons do not drag the window.
    if (botao != Qt::LeftButton)
        return;
    // The desktop moves the window as if its caption had been grabbed; where it
    // cannot (no window manager), the window follows the mouse by itself.
    if (!windowHandle() || !windowHandle()->startSystemMove())
        pontoArraste = QPoint(x, y);
}

void TformPrincipal::imgBackGroundMouseMove(EstadoShift shift, int x, int y)
{
    // Set only when the desktop refused the move, so the window is not moved twice.
    if (!pontoArraste)
        return;
    // No release handler ends the drag: the first movement without the left button does, and this
    // also covers a release that went unseen.
    if (!shift.botoes.testFlag(Qt::LeftButton)) {
        pontoArraste.reset();
        return;
    }
    // The point is relative to the window, which has moved with the mouse, so the grabbed point
    // comes back under it each time. Grabbed at 100, 20 with the mouse now at 110, 25, the window
    // moves by 10, 5.
    move(pos() + QPoint(x, y) - *pontoArraste);
}

void TformPrincipal::OrvelButton3DcloseClick()
{
    // Goes through closeEvent, where the saving is done, just as a close asked for by the desktop
    // does.
    close();
}

void TformPrincipal::OrvelButton3DminimizeClick()
{
    showMinimized();
}

void TformPrincipal::btnMetronomoSelecionarTAPClick()
{
    // The metronome is stopped before the mode changes, so that it does not play on under the
    // taps.
    Fachada::getInstancia()->pararMetronomo();
    painel()->selecionarTAP();
}

void TformPrincipal::TimerBannerTimer()
{
    carregarBanner();
}
