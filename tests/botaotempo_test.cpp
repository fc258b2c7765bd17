// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ImagemGiratoria.h"
#include "ui/RotateButtonHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Tests the tempo knob, where RotateButtonHandler ties a value from 30 to 240 to the angle of an
// ImagemGiratoria. The middle value 135 is angle 0, 30 is 140 and 240 is -140, so the angle falls
// as the value rises. Setting a value turns the picture and keeps the number given; updateValue
// and the mouse calls read the value back from the angle. Both conversions cut fractions, so a
// value may change on the way: 31 turns the picture to 138, which reads back as 32.
constexpr EstadoShift semBotao{};
constexpr EstadoShift comEsquerdo{Qt::LeftButton, Qt::NoModifier};
constexpr EstadoShift comDireito{Qt::RightButton, Qt::NoModifier};

// The tempo knob as the main window builds it: a 77-pixel picture, 30 to 240.
class BotaoTempo : public ::testing::Test {
protected:
    // The handler works on this picture through a pointer, so it is declared first and destroyed
    // last.
    ImagemGiratoria imagem;
    std::unique_ptr<RotateButtonHandler> botao;

    void SetUp() override
    {
        imagem.resize(77, 77);
        botao = std::make_unique<RotateButtonHandler>(&imagem, 30, 240, 140);
    }
};

TEST_F(BotaoTempo, comecaNoMeioSemGirarAImagem)
{
    // An angle that does not match the starting value shows that construction leaves the picture
    // alone: the value is (30 + 240) / 2 = 135 while the angle stays 17.
    imagem.SetAngle(17);
    RotateButtonHandler outro(&imagem, 30, 240, 140);
    EXPECT_EQ(outro.getValue(), 135);
    EXPECT_EQ(imagem.Angle(), 17);
}

TEST_F(BotaoTempo, centroVemDoTamanhoDaImagem)
{
    ImagemGiratoria estreita;
    estreita.resize(60, 41);
    RotateButtonHandler outro(&estreita, 30, 240, 140);
    outro.mouseDown(Qt::LeftButton, comEsquerdo, 31, 0);
    EXPECT_LT(estreita.Angle(), 0) << "one pixel right of the centre column (30, 20)";
    outro.mouseDown(Qt::LeftButton, comEsquerdo, 30, 0);
    EXPECT_EQ(estreita.Angle(), 0);
    EXPECT_EQ(outro.getValue(), 135);
}

struct AnguloDeTempo {
    int tempo;
    double angulo;
    friend std::ostream& operator<<(std::ostream& saida, const AnguloDeTempo& caso)
    {
        return saida << caso.tempo << " -> " << caso.angulo;
    }
};

class AnguloDoValor : public BotaoTempo, public ::testing::WithParamInterface<AnguloDeTempo> {};

TEST_P(AnguloDoValor, giraSemArredondarEGuardaOValorDado)
{
    // The expected angles are (135 - value) * 4 / 3, cut toward zero to whole degrees. 100 gives
    // 46.67, so 46; 200 gives -86.67, so -86. Values outside 30 to 240 are not clamped: 300 gives
    // -220.
    botao->setValue(GetParam().tempo);
    EXPECT_EQ(imagem.Angle(), GetParam().angulo);
    EXPECT_EQ(botao->getValue(), GetParam().tempo);
}

INSTANTIATE_TEST_SUITE_P(Tabela, AnguloDoValor,
                         ::testing::Values(AnguloDeTempo{30, 140}, AnguloDeTempo{31, 138},
                                           AnguloDeTempo{60, 100}, AnguloDeTempo{100, 46},
                                           AnguloDeTempo{120, 20}, AnguloDeTempo{135, 0},
                                           AnguloDeTempo{200, -86}, AnguloDeTempo{240, -140},
                                           AnguloDeTempo{241, -141}, AnguloDeTempo{300, -220},
                                           AnguloDeTempo{0, 180}));

struct ValorDeAngulo {
    double angulo;
    int tempo;
    friend std::ostream& operator<<(std::ostream& saida, const ValorDeAngulo& caso)
    {
        return saida << caso.angulo << " -> " << caso.tempo;
    }
};

class ValorDoAngulo : public BotaoTempo, public ::testing::WithParamInterface<ValorDeAngulo> {};

TEST_P(ValorDoAngulo, corteEmDirecaoAZero)
{
    // The expected values are 240 - (angle + 140) * 3 / 4 with the product cut toward zero. For
    // -90 it is 37.5, cut to 37, giving 203. For -140.9 it is -0.675, cut to 0, giving 240 rather
    // than 241.
    imagem.SetAngle(GetParam().angulo);
    botao->updateValue();
    EXPECT_EQ(botao->getValue(), GetParam().tempo);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ValorDoAngulo,
                         ::testing::Values(ValorDeAngulo{140, 30}, ValorDeAngulo{0, 135},
                                           ValorDeAngulo{-90, 203}, ValorDeAngulo{90, 68},
                                           ValorDeAngulo{-140, 240}, ValorDeAngulo{138, 32},
                                           ValorDeAngulo{12, 126}, ValorDeAngulo{-64, 183},
                                           ValorDeAngulo{140.9, 30}, ValorDeAngulo{-140.9, 240}));

struct Ponteiro {
    int x, y;
    double angulo;
    int tempo;
    friend std::ostream& operator<<(std::ostream& saida, const Ponteiro& caso)
    {
        return saida << "(" << caso.x << ", " << caso.y << ") -> " << caso.angulo << ", " << caso.tempo;
    }
};

class GiroPeloPonteiro : public BotaoTempo, public ::testing::WithParamInterface<Ponteiro> {};

TEST_P(GiroPeloPonteiro, apontaParaOMouse)
{
    botao->mouseDown(Qt::LeftButton, comEsquerdo, GetParam().x, GetParam().y);
    // The table holds angles to two decimals, hence the tolerance. The centre is (38, 38): (77,
    // 38) lies straight to the right and gives -90, while (0, 0) gives 45 and the value 102.
    EXPECT_NEAR(imagem.Angle(), GetParam().angulo, 0.05);
    EXPECT_EQ(botao->getValue(), GetParam().tempo);
}

INSTANTIATE_TEST_SUITE_P(Tabela, GiroPeloPonteiro,
                         ::testing::Values(Ponteiro{38, 0, 0, 135}, Ponteiro{77, 38, -90, 203},
                                           Ponteiro{0, 38, 90, 68}, Ponteiro{0, 0, 45, 102},
                                           Ponteiro{10, 70, 138.81, 31},
                                           // Just inside the dead sector's edges.
                                           Ponteiro{12, 70, 140.91, 30},
                                           Ponteiro{64, 70, -140.91, 240}));

TEST_F(BotaoTempo, setorMortoReleOValorDoAngulo)
{
    botao->setValue(31);
    // Both points lie below the centre, at about 180 and -178.5 degrees, beyond the knob's travel.
    // The picture keeps 138, but the press still reads the value back, so 31 becomes 32.
    for (const QPoint ponto : {QPoint(38, 77), QPoint(39, 77)}) {
        botao->mouseDown(Qt::LeftButton, comEsquerdo, ponto.x(), ponto.y());
        EXPECT_EQ(imagem.Angle(), 138);
        EXPECT_EQ(botao->getValue(), 32);
    }
}

TEST_F(BotaoTempo, toqueNoCentroNaoGira)
{
    botao->setValue(31);
    // The centre itself gives no direction to point to, so the angle is kept and only the value is
    // read again.
    botao->mouseDown(Qt::LeftButton, comEsquerdo, 38, 38);
    EXPECT_EQ(imagem.Angle(), 138);
    EXPECT_EQ(botao->getValue(), 32);
}

TEST_F(BotaoTempo, qualquerBotaoGiraAoPressionar)
{
    // A press turns the knob whichever button it was; a move, tested below, needs the left button
    // held.
    botao->mouseDown(Qt::RightButton, comDireito, 77, 38);
    EXPECT_EQ(imagem.Angle(), -90);
    botao->mouseDown(Qt::MiddleButton, EstadoShift{Qt::MiddleButton, Qt::NoModifier}, 0, 38);
    EXPECT_EQ(imagem.Angle(), 90);
    EXPECT_EQ(botao->getValue(), 68);
}

TEST_F(BotaoTempo, arrastarSoGiraComOBotaoEsquerdo)
{
    botao->setValue(31);
    botao->mouseMove(semBotao, 77, 38);
    EXPECT_EQ(imagem.Angle(), 138);
    EXPECT_EQ(botao->getValue(), 32) << "the value is read back even without a turn";
    // With only the right button held the pointer's position is ignored, though the same point
    // with the left button turns the picture to -90.
    botao->mouseMove(comDireito, 77, 38);
    EXPECT_EQ(imagem.Angle(), 138);
    botao->mouseMove(comEsquerdo, 77, 38);
    EXPECT_EQ(imagem.Angle(), -90);
    EXPECT_EQ(botao->getValue(), 203);
}

}  // namespace
