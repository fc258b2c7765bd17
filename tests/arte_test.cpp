// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks the artwork the program is drawn with. One parameterised test loads pictures from the Qt
// resources and compares their pixel sizes with a table. The mask test and the face test share the
// controles rectangles: the first requires that no pixel of a control has the mask's outside
// colour, the second that the two language faces look alike under those controls. maiorDiferenca
// gives the face test its measure, the largest colour channel difference inside a rectangle.
struct Figura {
    const char* nome;
    QSize tamanho;
    // GoogleTest prints the parameter through this operator, so a failing case shows its picture
    // name instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& saida, const Figura& caso) { return saida << caso.nome; }
};

class FiguraDoPrograma : public ::testing::TestWithParam<Figura> {};

TEST_P(FiguraDoPrograma, estaNosRecursosNoTamanhoDoSeuControle)
{
    // A picture missing from the resources raises no error in QImage; it gives a null image of
    // size 0x0, which then fails the size comparison.
    const QImage figura(QStringLiteral(":/arte/%1.png").arg(QLatin1String(GetParam().nome)));
    EXPECT_EQ(figura.size(), GetParam().tamanho);
}

INSTANTIATE_TEST_SUITE_P(
    Recursos, FiguraDoPrograma,
    ::testing::Values(
        Figura{"mascara", {500, 533}}, Figura{"iniciar-solto", {77, 38}},
        Figura{"iniciar-pressionado", {77, 38}}, Figura{"parar-solto", {77, 38}},
        Figura{"parar-pressionado", {77, 38}}, Figura{"tap-solto", {77, 38}},
        Figura{"tap-pressionado", {77, 38}}, Figura{"modo-metronomo-solto", {38, 40}},
        Figura{"modo-metronomo-pressionado", {38, 40}}, Figura{"modo-metronomo-selecionado", {38, 40}},
        Figura{"modo-tap-solto", {36, 40}}, Figura{"modo-tap-pressionado", {36, 40}},
        Figura{"modo-tap-selecionado", {36, 40}}, Figura{"fechar-solto", {24, 25}},
        Figura{"fechar-pressionado", {24, 25}}, Figura{"minimizar-solto", {23, 23}},
        Figura{"minimizar-pressionado", {23, 23}}, Figura{"menos-solto", {20, 20}},
        Figura{"menos-pressionado", {20, 20}}, Figura{"mais-solto", {20, 20}},
        Figura{"mais-pressionado", {20, 20}}, Figura{"sons-solto", {22, 22}},
        Figura{"sons-pressionado", {22, 22}}, Figura{"pratica-solto", {22, 22}},
        Figura{"pratica-pressionado", {22, 22}}, Figura{"repertorio-solto", {20, 20}},
        Figura{"repertorio-pressionado", {20, 20}}, Figura{"visor", {33, 17}},
        Figura{"fundo-botao-tempo", {77, 77}}, Figura{"botao-tempo", {77, 77}},
        Figura{"fundo-ponteiro", {75, 75}}, Figura{"ponteiro", {75, 75}}, Figura{"batida", {11, 14}},
        Figura{"compasso", {12, 11}}, Figura{"idiomas-ok", {16, 16}},
        Figura{"idiomas-ok-desativado", {16, 16}}, Figura{"idiomas-cancelar", {16, 16}},
        Figura{"idiomas-cancelar-desativado", {16, 16}}, Figura{"assistente", {139, 208}}));

// Every control of the main window, where it lies on the face.
const QRect controles[] = {
    {69, 260, 77, 38},  {111, 219, 36, 40}, {69, 219, 38, 40}, {454, 106, 24, 25},
    {451, 137, 23, 23}, {252, 51, 20, 20},  {303, 51, 20, 20}, {79, 327, 57, 21},
    {272, 50, 26, 18},  {344, 275, 11, 14}, {425, 276, 12, 12}, {249, 73, 77, 77},
    {353, 289, 75, 75}, {16, 446, 468, 60},  {194, 219, 112, 50}, {193, 295, 114, 21},
    {193, 339, 114, 21}, {192, 382, 88, 20}, {286, 381, 22, 22}, {343, 385, 68, 15}, {416, 381, 22, 22},
    {30, 157, 20, 20},  {55, 159, 125, 16},
};

TEST(Mascara, contornaTodosOsControles)
{
    const QImage mascara(QStringLiteral(":/arte/mascara.png"));
    // The top left corner supplies the outside colour. (499, 532) is the last pixel of the 500x533
    // mask and has to share it.
    const QRgb fora = mascara.pixel(0, 0);
    EXPECT_EQ(mascara.pixel(499, 532), fora);
    // QRect's bottom() and right() are inclusive, so the loops use <=. The first rectangle, {69,
    // 260, 77, 38}, covers x 69 to 145 and y 260 to 297. The assertion ends the test at the first
    // bad pixel rather than reporting thousands.
    for (const QRect& controle : controles)
        for (int y = controle.top(); y <= controle.bottom(); ++y)
            for (int x = controle.left(); x <= controle.right(); ++x)
                ASSERT_NE(mascara.pixel(x, y), fora) << x << "," << y;
}

// The area must lie inside both images, as pixel() is read without a bounds check here. An empty
// area gives 0.
int maiorDiferenca(const QImage& a, const QImage& b, const QRect& area)
{
    int maior = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Red, green and blue are compared separately and alpha is ignored: a pair differing
            // by 3, 50 and 10 counts as 50.
            maior = std::max({maior, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return maior;
}

TEST(Faces, soOsRotulosMudamEntreOsIdiomas)
{
    const QImage ingles(QStringLiteral(ARTE_CONSTRUIDA "/face-English.jpg"));
    const QImage portugues(QStringLiteral(ARTE_CONSTRUIDA "/face-Portugues.jpg"));
    // The sizes are asserted first because the comparisons below read pixels by fixed coordinates.
    ASSERT_EQ(ingles.size(), QSize(500, 533));
    ASSERT_EQ(portugues.size(), QSize(500, 533));
    // The title differs, so the comparison sees painted labels.
    EXPECT_GT(maiorDiferenca(ingles, portugues, QRect(30, 105, 160, 22)), 100);
    // Under the controls the faces agree but for JPEG noise.
    for (const QRect& controle : controles)
        EXPECT_LT(maiorDiferenca(ingles, portugues, controle), 40)
            << controle.x() << "," << controle.y();
}

}  // namespace
