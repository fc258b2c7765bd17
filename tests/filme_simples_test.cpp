// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/FilmeSimples.h"

#include "apoio/FilmeComTag.h"

#include <EscritorSwf.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Movies are built in memory with EscritorSwf, read by FilmeSimples::ler and drawn frame by frame
// into an image whose pixels are then compared. The readable ones go through lerOuFalhar and
// desenhar, which keep the tests down to the movie and the pixels expected of it. The banners
// built with the program take the same path from their files. Movies that ler must refuse form a
// table at the end, where the reason given is checked as well as the refusal.
constexpr CorSwf azul{0x20, 0x40, 0xC0};
constexpr CorSwf vermelho{0xE0, 0x20, 0x20};
// The same two colours in the form QImage::pixel returns, so that a drawn pixel can be compared
// directly with the colour written into the movie.
const QRgb rgbAzul = qRgb(0x20, 0x40, 0xC0);
const QRgb rgbVermelho = qRgb(0xE0, 0x20, 0x20);

// 40 x 20 pixels: a red square, moved 20 pixels right in the second frame and
// left there in the third.
QByteArray filmeQuadrado(const std::optional<TransformacaoCorSwf>& efeito = std::nullopt)
{
    // The last argument is the frame rate, which the first test reads back as 10 frames per
    // second.
    EscritorSwf swf(40, 20, 10);
    swf.corDeFundo(azul);
    FormaSwf quadrado;
    quadrado.retangulo(0, 0, 10, 10, quadrado.preenchimentoSolido(vermelho));
    const std::uint16_t id = swf.definirForma(quadrado);
    // Without an effect the movie is one that ler accepts. Passing one here gives the same movie
    // with a colour transformation, which the table of refused movies uses.
    swf.colocar(1, id, MatrizSwf::translacao(5, 5), efeito);
    swf.mostrarQuadro();
    // The translation is measured from the frame's origin, not from the last position: the square
    // covers x 5 to 15 in the first frame and x 25 to 35 from here on.
    swf.mover(1, MatrizSwf::translacao(25, 5));
    swf.mostrarQuadro();
    // Nothing changes between these two calls, so the third frame is a repeat of the second. The
    // check of igualAoAnterior(2) depends on it.
    swf.mostrarQuadro();
    return swf.finalizar();
}

// Reads a movie the test expects to be accepted. A refusal is recorded as a failure with its
// reason, but the caller still gets a movie to go on with: the red square.
FilmeSimples lerOuFalhar(const QByteArray& dados)
{
    QString motivo;
    std::optional<FilmeSimples> filme = FilmeSimples::ler(dados, motivo);
    if (!filme)
        ADD_FAILURE() << "refused: " << motivo.toStdString();
    // The argument of value_or is evaluated even when filme holds a movie, so the square is read
    // on every call and may change motivo. The reason has to be reported before this line.
    return filme.value_or(*FilmeSimples::ler(filmeQuadrado(), motivo));
}

// Draws one frame, counted from 0, at the movie's own size. The image starts black, a colour the
// square movie doesn't use, so a pixel the movie failed to paint can't pass for its blue
// background.
QImage desenhar(const FilmeSimples& filme, int quadro)
{
    QImage imagem(filme.quadroFilme().size().toSize(), QImage::Format_RGB32);
    imagem.fill(Qt::black);
    QPainter pintor(&imagem);
    filme.desenhar(pintor, quadro);
    return imagem;
}

}  // namespace

TEST(FilmeSimples, cadaQuadroMostraAsFormasOndeOsTagsAsPoem)
{
    const FilmeSimples filme = lerOuFalhar(filmeQuadrado());
    EXPECT_EQ(filme.quadros(), 3);
    EXPECT_EQ(filme.quadrosPorSegundo(), 10);
    EXPECT_EQ(filme.quadroFilme(), QRectF(0, 0, 40, 20));
    const QImage primeiro = desenhar(filme, 0);
    const QImage segundo = desenhar(filme, 1);
    EXPECT_EQ(primeiro.pixel(10, 10), rgbVermelho);
    EXPECT_EQ(primeiro.pixel(30, 10), rgbAzul);
    EXPECT_EQ(primeiro.pixel(2, 2), rgbAzul) << "the background colour";
    EXPECT_EQ(segundo.pixel(10, 10), rgbAzul);
    EXPECT_EQ(segundo.pixel(30, 10), rgbVermelho);

    EXPECT_FALSE(filme.igualAoAnterior(1));
    // Frame 2 is the repeated one. Frame 0 is compared with the last frame, since the movie loops,
    // and there the square jumps from x 25 back to x 5.
    EXPECT_TRUE(filme.igualAoAnterior(2));
    EXPECT_FALSE(filme.igualAoAnterior(0)) << "the loop brings the square back";
}

TEST(FilmeSimples, bitmapsCurvasEGradientesPreenchemSeuContorno)
{
    EscritorSwf swf(60, 20, 12);
    swf.corDeFundo(azul);
    QImage verde(10, 10, QImage::Format_ARGB32_Premultiplied);
    verde.fill(qRgb(0x20, 0xC0, 0x40));
    const std::uint16_t bitmap = swf.definirBitmap(verde);
    FormaSwf forma;
    forma.retangulo(0, 0, 10, 10, forma.preenchimentoBitmap(bitmap, 0, 0));
    // Centre (25, 10) and radius 8 give a box from (17, 2) to (33, 18). The point (18, 3) is in
    // that box but about 9.9 from the centre, so it must keep the background; a circle drawn as
    // its box would fail there.
    forma.circulo(25, 10, 8, forma.preenchimentoSolido(vermelho));
    forma.retangulo(40, 0, 20, 20, forma.preenchimentoGradiente({{0, {0, 0, 0}}, {255, {255, 255, 255}}}, 40, 60));
    swf.colocar(1, swf.definirForma(forma), {});
    swf.mostrarQuadro();

    const QImage imagem = desenhar(lerOuFalhar(swf.finalizar()), 0);
    EXPECT_EQ(imagem.pixel(5, 5), qRgb(0x20, 0xC0, 0x40));
    EXPECT_EQ(imagem.pixel(25, 10), rgbVermelho);
    EXPECT_EQ(imagem.pixel(18, 3), rgbAzul) << "outside the circle, inside its box";
    // The gradient runs from black at x = 40 to white at x = 60, so grey grows by about 13 a
    // pixel: near 13 at x = 41, 128 at x = 50 and 242 at x = 59. The limits leave room for
    // rounding and for where in the pixel the colour is taken.
    EXPECT_LT(qGray(imagem.pixel(41, 10)), 40);
    EXPECT_NEAR(qGray(imagem.pixel(50, 10)), 128, 20);
    EXPECT_GT(qGray(imagem.pixel(59, 10)), 215);
}

TEST(FilmeSimples, bannersDaCasaSaoDesenhadosAqui)
{
    const QDir pasta(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/Banner"));
    const QStringList nomes = pasta.entryList({QStringLiteral("*.swf")}, QDir::Files);
    // With no movie in the folder the loop below would check nothing and the test would pass.
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString& nome : nomes) {
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const FilmeSimples filme = lerOuFalhar(arquivo.readAll());
        EXPECT_EQ(filme.quadros(), 48) << nome.toStdString();
        EXPECT_EQ(filme.quadrosPorSegundo(), 12) << nome.toStdString();
        const QImage imagem = desenhar(filme, 0);
        // Counting distinct colours shows that the frame has real content without fixing its look:
        // an empty panel of one colour would give a count of 1.
        QSet<QRgb> cores;
        for (int y = 0; y < imagem.height(); ++y) {
            for (int x = 0; x < imagem.width(); ++x)
                cores.insert(imagem.pixel(x, y));
        }
        EXPECT_GT(cores.size(), 100) << nome.toStdString() << ": panel, text and instrument";
    }
}

// A movie that ler must refuse, with a piece of the reason it must give. The name becomes part of
// the test's name, where GoogleTest takes only letters, digits and underscores.
struct Recusado {
    const char* nome;
    QByteArray filme;
    const char* motivo;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the bytes of the movie.
void PrintTo(const Recusado& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// One circle (8 curved edges) at 4000 depths: 32000 edges for a single frame.
QByteArray filmeComplexoDemais()
{
    EscritorSwf swf(40, 20, 10);
    FormaSwf circulo;
    circulo.circulo(5, 5, 4, circulo.preenchimentoSolido(vermelho));
    const std::uint16_t id = swf.definirForma(circulo);
    // Each circle gets a depth of its own, so that none replaces another and all 4000 are in the
    // one frame. The shape is defined once, which keeps the file small although the frame is
    // heavy.
    for (int profundidade = 1; profundidade <= 4000; ++profundidade)
        swf.colocar(static_cast<std::uint16_t>(profundidade), id, {});
    swf.mostrarQuadro();
    return swf.finalizar();
}

class FilmeRecusado : public ::testing::TestWithParam<Recusado> {};

TEST_P(FilmeRecusado, ficaParaORuntimeComOMotivo)
{
    QString motivo;
    EXPECT_FALSE(FilmeSimples::ler(GetParam().filme, motivo));
    EXPECT_TRUE(motivo.contains(QLatin1String(GetParam().motivo))) << motivo.toStdString();
}

// The byte strings with zeros in them are given a length, as they would otherwise end at the first
// zero. In the LZMA case the header declares 1000 bytes uncompressed (E8 03) and 20 compressed
// (14), and 25 bytes follow: 5 of decoder properties and the 20 of data. Its lengths agree, so it
// is the compression itself that is refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, FilmeRecusado,
    ::testing::Values(
        Recusado{"script", filmeComScriptVazio(filmeQuadrado()), "holds tag 12"},
        Recusado{"efeito_de_cor", filmeQuadrado(TransformacaoCorSwf{.multA = 0.5}), "colour effect"},
        Recusado{"forma_cortada", filmeComTag(filmeQuadrado(), 32, QByteArray("\x05\x00\x50", 3)), "damaged"},
        Recusado{"cortado", filmeQuadrado().chopped(5), "damaged"},
        Recusado{"lzma", QByteArray("ZWS\x0D\xE8\x03\x00\x00\x14\x00\x00\x00", 12) + QByteArray(25, '\x5A'), "LZMA"},
        Recusado{"texto", QByteArray("this is not a movie"), "not a Flash movie"},
        Recusado{"complexo_demais", filmeComplexoDemais(), "too complex"},
        Recusado{"sem_quadros", EscritorSwf(40, 20, 10).finalizar(), "no frame"}),
    [](const ::testing::TestParamInfo<Recusado>& info) { return std::string(info.param.nome); });
