// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ControleImagem.h"
#include "controls/ImagemGiratoria.h"
#include "controls/Orvelbutton3d.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

QImage cheia(int largura, int altura, QColor cor)
{
    QImage figura(largura, altura, QImage::Format_ARGB32_Premultiplied);
    figura.fill(cor);
    return figura;
}

// The smallest rectangle holding every pixel that passes the test.
template <typename Teste>
QRect areaDosPixels(const QImage& figura, Teste teste)
{
    QRect area;
    for (int y = 0; y < figura.height(); ++y)
        for (int x = 0; x < figura.width(); ++x)
            if (teste(figura.pixelColor(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

// A blue window in which the controls lie, so that what they leave unpainted shows blue.
class Janela : public ::testing::Test {
protected:
    QWidget janela;

    void SetUp() override
    {
        janela.resize(120, 120);
        janela.setAutoFillBackground(true);
        QPalette paleta = janela.palette();
        paleta.setColor(QPalette::Window, Qt::blue);
        janela.setPalette(paleta);
    }

    QColor corNaJanela(QPoint ponto) { return janela.grab().toImage().pixelColor(ponto); }
};

TEST_F(Janela, imagemNoCantoCentralizadaOuEsticada)
{
    ControleImagem controle(&janela);
    controle.setGeometry(10, 10, 20, 20);
    controle.setImagem(cheia(10, 6, Qt::red));
    EXPECT_EQ(corNaJanela({10, 10}), Qt::red);
    EXPECT_EQ(corNaJanela({20, 10}), Qt::blue);

    controle.setCentralizada(true);
    EXPECT_EQ(corNaJanela({10, 10}), Qt::blue);
    EXPECT_EQ(corNaJanela({15, 17}), Qt::red);
    EXPECT_EQ(corNaJanela({24, 22}), Qt::red);
    EXPECT_EQ(corNaJanela({25, 22}), Qt::blue);

    controle.setEsticada(true);
    EXPECT_EQ(corNaJanela({10, 10}), Qt::red);
    EXPECT_EQ(corNaJanela({29, 29}), Qt::red);
    EXPECT_EQ(corNaJanela({30, 30}), Qt::blue);
}

TEST_F(Janela, transparenteMostraOQueHaPorTras)
{
    ControleImagem controle(&janela);
    controle.setGeometry(10, 10, 20, 20);
    QPalette paleta = controle.palette();
    paleta.setColor(QPalette::Window, Qt::green);
    controle.setPalette(paleta);
    QImage figura = cheia(20, 20, Qt::transparent);
    figura.setPixelColor(0, 0, Qt::red);
    controle.setImagem(figura);

    EXPECT_EQ(corNaJanela({10, 10}), Qt::red);
    EXPECT_EQ(corNaJanela({15, 15}), Qt::green);
    EXPECT_TRUE(controle.testAttribute(Qt::WA_OpaquePaintEvent))
        << "an opaque control spares the window behind it a repaint";

    controle.setTransparente(true);
    EXPECT_EQ(corNaJanela({15, 15}), Qt::blue);
    EXPECT_FALSE(controle.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(ControleImagem, cliqueSoDoBotaoEsquerdoSoltoDentroEAntesDaSoltura)
{
    ControleImagem controle;
    controle.resize(20, 20);
    std::vector<QString> eventos;
    QObject::connect(&controle, &ControleImagem::OnMouseDown,
                     [&](Qt::MouseButton, EstadoShift, int x, int y) {
                         eventos.push_back(QStringLiteral("down %1,%2").arg(x).arg(y));
                     });
    QObject::connect(&controle, &ControleImagem::OnClick,
                     [&] { eventos.push_back(QStringLiteral("click")); });
    QObject::connect(&controle, &ControleImagem::OnMouseUp,
                     [&](Qt::MouseButton, EstadoShift, int, int) { eventos.push_back(QStringLiteral("up")); });

    QTest::mouseClick(&controle, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseClick(&controle, Qt::RightButton, {}, QPoint(5, 6), 1000);
    QTest::mousePress(&controle, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(&controle, Qt::LeftButton, {}, QPoint(25, 6));

    EXPECT_EQ(eventos, (std::vector<QString>{QStringLiteral("down 5,6"), QStringLiteral("click"),
                                             QStringLiteral("up"), QStringLiteral("down 5,6"),
                                             QStringLiteral("up"), QStringLiteral("down 5,6"),
                                             QStringLiteral("up")}));
}

TEST(ControleImagem, duploCliqueSaoDoisToques)
{
    ControleImagem controle;
    controle.resize(20, 20);
    int toques = 0;
    QObject::connect(&controle, &ControleImagem::OnMouseDown,
                     [&](Qt::MouseButton, EstadoShift, int, int) { ++toques; });
    // A quick second press reaches the widget as a double click.
    QTest::mouseClick(&controle, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseDClick(&controle, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(&controle, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(toques, 2);
}

// A picture with a red bar from its centre straight up.
QImage barraParaCima()
{
    QImage figura = cheia(41, 41, Qt::transparent);
    QPainter(&figura).fillRect(QRect(18, 2, 5, 16), Qt::red);
    return figura;
}

struct Giro {
    double angulo;
    QPoint vermelho;
    std::vector<QPoint> azuis;
    friend std::ostream& operator<<(std::ostream& saida, const Giro& caso) { return saida << caso.angulo; }
};

class ImagemGirada : public Janela, public ::testing::WithParamInterface<Giro> {};

TEST_P(ImagemGirada, giraNoSentidoAntiHorarioEmTornoDoCentro)
{
    ImagemGiratoria ponteiro(&janela);
    ponteiro.setGeometry(30, 30, 41, 41);
    ponteiro.setTransparente(true);
    ponteiro.setImagem(barraParaCima());
    ponteiro.setProperty("Angle", GetParam().angulo);

    EXPECT_EQ(ponteiro.Angle(), GetParam().angulo);
    EXPECT_EQ(corNaJanela(GetParam().vermelho + QPoint(30, 30)), Qt::red);
    for (const QPoint ponto : GetParam().azuis)
        EXPECT_EQ(corNaJanela(ponto + QPoint(30, 30)), Qt::blue) << ponto.x() << "," << ponto.y();
}

INSTANTIATE_TEST_SUITE_P(
    Angulos, ImagemGirada,
    ::testing::Values(Giro{0, {20, 6}, {{6, 20}, {34, 20}, {0, 0}}},
                      Giro{90, {6, 20}, {{20, 6}, {34, 20}, {40, 40}}},
                      Giro{-90, {34, 20}, {{20, 6}, {6, 20}, {0, 40}}},
                      Giro{45, {11, 11}, {{20, 6}, {29, 11}}},
                      Giro{180, {20, 34}, {{20, 6}}}));

// A picture opaque up to its edges keeps a smooth outline when turned; the
// ones drawn for the window, transparent at their edges, need none.
TEST_F(Janela, contornoOpacoGiradoSaiSuave)
{
    ImagemGiratoria quadrado(&janela);
    quadrado.setGeometry(30, 30, 60, 60);
    quadrado.setTransparente(true);
    quadrado.setImagem(cheia(40, 40, Qt::red));
    quadrado.SetAngle(30);
    const QImage tela = janela.grab().toImage();
    int misturados = 0;
    for (int y = 30; y < 90; ++y)
        for (int x = 30; x < 90; ++x) {
            const QColor cor = tela.pixelColor(x, y);
            misturados += cor.red() > 20 && cor.blue() > 20;
        }
    // The four sides are about 160 pixels long.
    EXPECT_GT(misturados, 80);
}

// Records the areas that a widget repaints.
class Pinturas : public QObject {
public:
    QRegion area;
    int vezes = 0;

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint) {
            area |= static_cast<QPaintEvent*>(evento)->region();
            ++vezes;
        }
        return false;
    }
};

TEST_F(Janela, novoAnguloRedesenhaSoAAreaDoControle)
{
    ImagemGiratoria ponteiro(&janela);
    ponteiro.setGeometry(30, 30, 41, 41);
    ponteiro.setTransparente(true);
    ponteiro.setImagem(barraParaCima());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QCoreApplication::processEvents();

    Pinturas naJanela, noPonteiro;
    janela.installEventFilter(&naJanela);
    ponteiro.installEventFilter(&noPonteiro);
    ponteiro.SetAngle(90);
    QCoreApplication::processEvents();
    EXPECT_EQ(noPonteiro.vezes, 1);
    EXPECT_EQ(naJanela.area, QRegion(30, 30, 41, 41));

    ponteiro.SetAngle(90);
    QCoreApplication::processEvents();
    EXPECT_EQ(noPonteiro.vezes, 1) << "the same angle again paints nothing";
}

// The button of the main window's start key: 77 by 38 pictures, dark grey up, black down.
class Botao : public ::testing::Test {
protected:
    TOrvelButton3D botao;
    const QImage solta = cheia(77, 38, QColor(60, 60, 60));
    const QImage pressionada = cheia(77, 38, Qt::black);

    void carregar()
    {
        botao.SetImagemPressionada(pressionada);
        botao.SetImagemSolta(solta);
    }

    int larguraTexto(const QString& texto) const
    {
        return QFontMetrics(botao.TextFont().fonte).horizontalAdvance(texto);
    }

    QRect areaVermelha() const
    {
        return areaDosPixels(botao.imagem(), [](QColor cor) { return cor.red() > 100 && cor.green() < 60; });
    }

    QRect areaVerde() const
    {
        return areaDosPixels(botao.imagem(), [](QColor cor) { return cor.green() > 100 && cor.red() < 60; });
    }

    void legendaVermelha()
    {
        FonteTexto fonte;
        fonte.fonte = QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
        fonte.cor = Qt::red;
        botao.SetTextFont(fonte);
        botao.SetText(QStringLiteral("Start"));
    }
};

TEST_F(Botao, valoresIniciais)
{
    EXPECT_EQ(botao.size(), QSize(100, 27));
    EXPECT_EQ(botao.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(botao.imagem().isNull());
    EXPECT_FALSE(botao.Pressed());
    EXPECT_EQ(botao.ButtonStyle(), TOrvelButton3D::bsDropWhenPressed);
    EXPECT_TRUE(botao.AutoControlPressing());
    EXPECT_EQ(botao.TextPressedDepth(), 1);
    EXPECT_TRUE(botao.TextCentered() && botao.TextCenteredX() && botao.TextCenteredY());
    EXPECT_FALSE(botao.TextStatic() || botao.TextShaded());
    EXPECT_EQ(botao.TextShadedFont().cor, Qt::white);
}

TEST_F(Botao, propriedadesNaOrdemDoFormularioTerminamSoltoNoTamanhoDaImagem)
{
    botao.setProperty("_PictureDown", pressionada);
    EXPECT_TRUE(botao.Pressed());
    EXPECT_EQ(botao.imagem().pixelColor(5, 5), Qt::black) << "drawn on the button's first size";
    EXPECT_EQ(botao.imagem().size(), QSize(100, 27));

    botao.setProperty("_PictureUp", solta);
    botao.setProperty("_Text", QStringLiteral("Start"));
    botao.setProperty("_TextY", 12);

    EXPECT_EQ(botao.size(), QSize(77, 38));
    EXPECT_FALSE(botao.Pressed());
    EXPECT_EQ(botao.imagem().size(), QSize(77, 38));
    EXPECT_EQ(botao.imagem().pixelColor(1, 1), QColor(60, 60, 60));
    EXPECT_EQ(botao.TextX(), (77 - larguraTexto(QStringLiteral("Start"))) / 2);
    EXPECT_EQ(botao.TextY(), 12);
}

TEST_F(Botao, novaImagemSoltaRecentraESolta)
{
    carregar();
    botao.SetText(QStringLiteral("Start"));
    botao.SetPressed(true);
    botao.SetImagemSolta(cheia(24, 25, Qt::gray));
    EXPECT_EQ(botao.size(), QSize(24, 25));
    EXPECT_FALSE(botao.Pressed());
    EXPECT_EQ(botao.TextX(), (24 - larguraTexto(QStringLiteral("Start"))) / 2);
}

TEST_F(Botao, semImagemPressionadaFicaVazioAoPressionar)
{
    botao.SetImagemSolta(solta);
    botao.SetPressed(true);
    EXPECT_TRUE(botao.imagem().isNull());
    botao.SetPressed(false);
    EXPECT_EQ(botao.imagem().pixelColor(1, 1), QColor(60, 60, 60));
}

TEST_F(Botao, legendaVaziaCentradaNaMetadeTruncada)
{
    botao.SetImagemSolta(cheia(23, 23, Qt::gray));
    EXPECT_EQ(botao.TextX(), 11);
    EXPECT_EQ(botao.TextY(), 11);
}

TEST_F(Botao, legendaMaiorQueOBotaoTemPosicaoNegativaTruncadaParaZero)
{
    botao.SetImagemSolta(cheia(20, 20, Qt::gray));
    const QString texto = QStringLiteral("Iniciar o metrônomo");
    botao.SetText(texto);
    const int excesso = larguraTexto(texto) - 20;
    ASSERT_GT(excesso, 0);
    EXPECT_EQ(botao.TextX(), -(excesso / 2));
    EXPECT_LT(botao.TextY(), 20 / 2);
}

TEST_F(Botao, posicaoDadaDesligaSoAquelaCentralizacao)
{
    carregar();
    botao.SetText(QStringLiteral("Start"));
    const int centroY = botao.TextY();
    botao.SetTextX(-4);
    EXPECT_EQ(botao.TextX(), -4);
    EXPECT_FALSE(botao.TextCenteredX());
    EXPECT_FALSE(botao.TextCentered());
    EXPECT_TRUE(botao.TextCenteredY());
    EXPECT_EQ(botao.TextY(), centroY);

    botao.SetTextCenteredX(true);
    EXPECT_TRUE(botao.TextCentered());
    botao.SetTextCentered(false);
    EXPECT_FALSE(botao.TextCenteredX() || botao.TextCenteredY());
}

TEST_F(Botao, legendaAfundaComOBotao)
{
    carregar();
    legendaVermelha();
    botao.SetTextDepth(3);
    const QRect solto = areaVermelha();
    ASSERT_FALSE(solto.isEmpty());
    EXPECT_NEAR(solto.left(), botao.TextX(), 1);

    botao.SetPressed(true);
    EXPECT_EQ(areaVermelha(), solto.translated(3, 3));
}

TEST_F(Botao, legendaEstaticaSoNoProximoDesenho)
{
    carregar();
    legendaVermelha();
    const QRect solto = areaVermelha();
    botao.SetPressed(true);
    const QImage afundado = botao.imagem();

    botao.SetTextStatic(true);
    EXPECT_EQ(botao.imagem(), afundado);
    botao.SetText(botao.Text());
    EXPECT_EQ(areaVermelha(), solto);
}

TEST_F(Botao, sombraUmPixelADireitaEAbaixo)
{
    carregar();
    legendaVermelha();
    FonteTexto sombra;
    sombra.fonte = botao.TextFont().fonte;
    sombra.cor = Qt::green;
    botao.SetTextShadedFont(sombra);
    EXPECT_TRUE(areaVerde().isEmpty());

    botao.SetTextShaded(true);
    const QRect legenda = areaVermelha();
    const QRect deSombra = areaVerde();
    EXPECT_EQ(deSombra.right(), legenda.right() + 1);
    EXPECT_EQ(deSombra.bottom(), legenda.bottom() + 1);
}

struct Clique {
    TOrvelButton3D::TOrvelButton3DStyle estilo;
    Qt::MouseButton botaoMouse;
    bool apertadoDurante, apertadoDepois, apertadoDuranteSegundo, apertadoDepoisSegundo;
    friend std::ostream& operator<<(std::ostream& saida, const Clique& caso)
    {
        return saida << (caso.estilo == TOrvelButton3D::bsDropWhenPressed ? "drop" : "hold")
                     << (caso.botaoMouse == Qt::LeftButton ? " left" : " right");
    }
};

class CliquesNoBotao : public Botao, public ::testing::WithParamInterface<Clique> {};

TEST_P(CliquesNoBotao, estadoDuranteEDepoisDeDoisCliques)
{
    carregar();
    botao.SetButtonStyle(GetParam().estilo);
    const auto mostra = [this](bool pressionado) {
        EXPECT_EQ(botao.Pressed(), pressionado);
        EXPECT_EQ(botao.imagem().pixelColor(1, 1), pressionado ? Qt::black : QColor(60, 60, 60));
    };
    const QPoint ponto(10, 10);
    QTest::mousePress(&botao, GetParam().botaoMouse, {}, ponto);
    mostra(GetParam().apertadoDurante);
    QTest::mouseRelease(&botao, GetParam().botaoMouse, {}, ponto);
    mostra(GetParam().apertadoDepois);
    // A second click well after the first, so it is no double click.
    QTest::mousePress(&botao, GetParam().botaoMouse, {}, ponto, 1000);
    mostra(GetParam().apertadoDuranteSegundo);
    QTest::mouseRelease(&botao, GetParam().botaoMouse, {}, ponto);
    mostra(GetParam().apertadoDepoisSegundo);
}

INSTANTIATE_TEST_SUITE_P(Estilos, CliquesNoBotao,
                         ::testing::Values(Clique{TOrvelButton3D::bsDropWhenPressed, Qt::LeftButton, true,
                                                  false, true, false},
                                           Clique{TOrvelButton3D::bsDropWhenPressed, Qt::RightButton, false,
                                                  false, false, false},
                                           Clique{TOrvelButton3D::bsHoldWhenPressed, Qt::LeftButton, true,
                                                  true, true, false},
                                           Clique{TOrvelButton3D::bsHoldWhenPressed, Qt::RightButton, false,
                                                  false, false, false}));

TEST_F(Botao, semControleAutomaticoSoMudaPorSetPressedMasAvisaOClique)
{
    carregar();
    botao.SetAutoControlPressing(false);
    int cliques = 0;
    QObject::connect(&botao, &TOrvelButton3D::OnClick, [&] { ++cliques; });
    QTest::mousePress(&botao, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(botao.Pressed());
    QTest::mouseRelease(&botao, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(cliques, 1);
    botao.SetPressed(true);
    EXPECT_TRUE(botao.Pressed());
}

}  // namespace
