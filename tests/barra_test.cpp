// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/BytesMidi.h"
#include "apoio/Esperar.h"
#include "apoio/JanelaComGravador.h"
#include "apoio/JanelaModal.h"
#include "controls/LinhaBatidas.h"
#include "ui/Fprincipal.h"
#include "ui/ProcessadorAbaMetronomo.h"

#include <QComboBox>
#include <QDialog>
#include <QSlider>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The bar on the face: the beat row, the subdivision and kit lists, the volume
// and the sounds window, used with the mouse and the keys, heard through the
// recorder.
class Barra : public JanelaComGravador {
protected:
    LinhaBatidas* linha() const { return controle<LinhaBatidas>("linhaBatidas"); }
    QString acentos() const { return linha()->acentos().texto(); }
    QComboBox* lista(const char* nome) const { return controle<QComboBox>(nome); }

    void clicarMarca(int batida)
    {
        QWidget* marca = linha()->marcas().at(batida);
        ASSERT_TRUE(marca->isVisible());
        QTest::mouseClick(marca, Qt::LeftButton, {}, marca->rect().center());
    }

    // At 240 quarter notes a minute, the first n messages heard.
    std::vector<BytesMidi> tocarA240(std::size_t mensagens)
    {
        ProcessadorAbaMetronomo::getInstancia()->setTempo(240);
        return tocar(mensagens);
    }
};

TEST_F(Barra, cliqueNaMarcaPassaPelosQuatroNiveis)
{
    EXPECT_EQ(acentos(), QStringLiteral("Xxxx"));
    QStringList vistos;
    for (int vez = 0; vez < 4; ++vez) {
        clicarMarca(1);
        vistos << acentos();
    }
    EXPECT_EQ(vistos, (QStringList{"Xoxx", "X.xx", "XXxx", "Xxxx"}));
}

TEST_F(Barra, cadaCompassoGuardaOSeuPadrao)
{
    clicarMarca(1);
    clicarMarca(1);
    pressionar(Qt::Key_2);
    EXPECT_EQ(acentos(), QStringLiteral("Xxx")) << "3/4 keeps its own";
    clicarMarca(2);
    pressionar(Qt::Key_3);
    EXPECT_EQ(acentos(), QStringLiteral("X.xx"));
    pressionar(Qt::Key_2);
    EXPECT_EQ(acentos(), QStringLiteral("Xxo"));
    pressionar(Qt::Key_8);
    EXPECT_EQ(acentos(), QStringLiteral("Xxxxxxxxxxxx"));
    const QList<QWidget*> marcas = linha()->marcas();
    EXPECT_EQ(std::count_if(marcas.begin(), marcas.end(), [](QWidget* marca) { return marca->isVisible(); }), 12);
}

// After Start the first beat heard is beat 2; beat 2 silenced, the first is beat 3.
TEST_F(Barra, batidaMudaNaoEnviaNada)
{
    clicarMarca(1);
    clicarMarca(1);
    EXPECT_EQ(notas(tocarA240(8)), (std::vector<int>{42, 42, 36, 42, 42, 42, 36, 42}));
}

// The pedal hi-hat on the eighths between the beats, never before the first
// beat after Start, at 60 % of full loudness.
TEST_F(Barra, colcheiasDaListaSoamEntreAsBatidas)
{
    lista("comboSubdivisaoMetronomo")->setCurrentIndex(1);
    const std::vector<BytesMidi> mensagens = tocarA240(9);
    EXPECT_EQ(notas(mensagens), (std::vector<int>{42, 44, 42, 44, 42, 44, 36, 42, 44}));
    EXPECT_EQ(mensagens.at(1).at(2), 76);
    EXPECT_EQ(mensagens.at(0).at(2), 127);
}

TEST_F(Barra, teclaDPassaPelasSubdivisoesQueOCompassoOferece)
{
    QComboBox* subdivisao = lista("comboSubdivisaoMetronomo");
    QStringList vistas;
    for (int vez = 0; vez < 5; ++vez) {
        pressionar(Qt::Key_D);
        vistas << subdivisao->currentText();
    }
    EXPECT_EQ(vistas, (QStringList{"Eighths", "Triplets", "Sixteenths", "Swing", "None"}));
    pressionar(Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(subdivisao->currentText(), QStringLiteral("Swing"));
    pressionar(Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(subdivisao->currentText(), QStringLiteral("Sixteenths"));

    // Sixteenths of an eighth-note beat are two to the beat; four are not offered.
    pressionar(Qt::Key_6);
    EXPECT_EQ(subdivisao->currentText(), QStringLiteral("Eighths"));
    auto* itens = qobject_cast<QStandardItemModel*>(subdivisao->model());
    ASSERT_NE(itens, nullptr);
    EXPECT_FALSE(itens->item(3)->isEnabled());
    vistas.clear();
    for (int vez = 0; vez < 4; ++vez) {
        pressionar(Qt::Key_D);
        vistas << subdivisao->currentText();
    }
    EXPECT_EQ(vistas, (QStringList{"Triplets", "Swing", "None", "Eighths"}));
    pressionar(Qt::Key_3);
    EXPECT_TRUE(itens->item(3)->isEnabled());
}

// K takes the next kit, Ctrl+Down lowers the volume by 5 %: the wood blocks at
// 95 % of full velocity.
TEST_F(Barra, kitEVolumePelasTeclas)
{
    pressionar(Qt::Key_K);
    EXPECT_EQ(lista("comboKitMetronomo")->currentText(), QStringLiteral("Wood blocks"));
    pressionar(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(controle<QSlider>("sliderVolumeMetronomo")->value(), 95);
    EXPECT_EQ(tocarA240(5), (std::vector<BytesMidi>{{0x99, 77, 121}, {0x99, 77, 121}, {0x99, 77, 121},
                                                {0x99, 76, 121}, {0x99, 77, 121}}));
}

TEST_F(Barra, volumeNoZeroNadaSoa)
{
    controle<QSlider>("sliderVolumeMetronomo")->setValue(0);
    ProcessadorAbaMetronomo::getInstancia()->setTempo(240);
    pressionar(Qt::Key_Space);
    processarEventos(1200);
    pressionar(Qt::Key_Space);
    EXPECT_TRUE(gravador->mensagens().empty());
}

// What the sounds window sets is heard at once; Cancel (or Esc) brings back
// what was set when it opened, OK (or Enter, wherever the focus is) keeps it.
struct Fechamento {
    const char* nome;
    std::function<void(QWidget*)> fechar;
    bool mantem;
    friend void PrintTo(const Fechamento& caso, std::ostream* saida) { *saida << caso.nome; }
};

class JanelaDeSons : public Barra, public ::testing::WithParamInterface<Fechamento> {};

TEST_P(JanelaDeSons, mudaNaHora)
{
    int volumeAberta = -1;
    quandoAbrirJanelaModal([&](QWidget* sons) {
        sons->findChild<QSlider*>(QStringLiteral("lblVolume"))->setValue(40);
        sons->findChild<QSlider*>(QStringLiteral("lblSuave"))->setValue(10);
        volumeAberta = ProcessadorAbaMetronomo::getInstancia()->getSonoridade().getVolume();
        GetParam().fechar(sons);
    });
    pressionar(Qt::Key_S);
    EXPECT_EQ(volumeAberta, 40);
    const Sonoridade depois = ProcessadorAbaMetronomo::getInstancia()->getSonoridade();
    EXPECT_EQ(depois.getVolume(), GetParam().mantem ? 40 : 100);
    EXPECT_EQ(depois.getIntensidade(Som::suave), GetParam().mantem ? 10 : 50);
    EXPECT_EQ(controle<QSlider>("sliderVolumeMetronomo")->value(), depois.getVolume());
}

INSTANTIATE_TEST_SUITE_P(
    Fechamentos, JanelaDeSons,
    ::testing::Values(Fechamento{"cancelar", [](QWidget* sons) { clicarNaJanela(sons, "btnCancelar"); }, false},
                      Fechamento{"esc", [](QWidget* sons) { teclarNaJanela(sons, Qt::Key_Escape); }, false},
                      Fechamento{"ok", [](QWidget* sons) { clicarNaJanela(sons, "btnOk"); }, true},
                      Fechamento{"enter", [](QWidget* sons) { teclarNaJanela(sons, Qt::Key_Return); }, true}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
