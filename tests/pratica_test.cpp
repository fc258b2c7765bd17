// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/BytesMidi.h"
#include "apoio/Esperar.h"
#include "apoio/JanelaComGravador.h"
#include "apoio/JanelaModal.h"
#include "ui/Fprincipal.h"
#include "ui/ProcessadorAbaMetronomo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the practice window and the metronome face with simulated keys, clicks and widget values,
// then checks the outcome on the panel, the labels, the recorded MIDI messages and the saved
// state. A test that opens the window first hands its steps to quandoAbrirJanelaModal, then
// presses the key, and those steps must close the window themselves. Some tests set the trainer,
// the gap and the count-in through the window and others straight on the panel; both ways end in
// the one panel instance returned here.
ProcessadorAbaMetronomo* painel()
{
    return ProcessadorAbaMetronomo::getInstancia();
}

// Practice on the face: the practice window, the count-in heard through the
// recorder, the speed trainer turning the knob and the time played.
class Pratica : public JanelaComGravador {
protected:
    QString tempoPraticado() const { return controle<QLabel>("lblMetronomoPratica")->text(); }
    // The number on the face is read apart from the panel's own tempo, so a test can check that
    // the two agree.
    QString visor() const { return controle<QLabel>("lblMetronomoBPM")->text(); }

    // The musician's state file as written now; empty when there is none.
    QJsonObject estadoGravado()
    {
        // Saving comes first, so that the file read next reflects the panel's present values and
        // not those of an earlier save.
        painel()->salvarEstado();
        return QJsonDocument::fromJson(pasta.ler(QStringLiteral("metronomo.json"))).object();
    }
};

// Searches the children at every depth by type and object name. A missing child is reported by
// name, but the null pointer is still returned. Callers use the result at once, so both the name
// and the type must match an existing widget.
template <typename Controle>
Controle* na(QWidget* janela, const char* nome)
{
    auto* encontrado = janela->findChild<Controle*>(QLatin1String(nome));
    EXPECT_NE(encontrado, nullptr) << nome;
    return encontrado;
}

TEST_F(Pratica, abrePelaTeclaPEPelaTeclaDaFace)
{
    QStringList abertas;
    const auto fechar = [&](QWidget* janela) {
        abertas << janela->objectName();
        clicarNaJanela(janela, "btnCancelar");
    };
    // The handler goes in before the key press and must have run by the time the press returns,
    // since the names are compared below without further waiting.
    quandoAbrirJanelaModal(fechar);
    pressionar(Qt::Key_P);
    QWidget* tecla = controle("btnMetronomoPratica");
    quandoAbrirJanelaModal(fechar);
    QTest::mouseClick(tecla, Qt::LeftButton, {}, tecla->rect().center());
    EXPECT_EQ(abertas, (QStringList{"formPratica", "formPratica"}));
    EXPECT_TRUE(tecla->toolTip().contains(QStringLiteral("(P)"))) << tecla->toolTip().toStdString();
}

// Only what applies to the trainer chosen can be changed, and the summary
// reads it as a musician would.
TEST_F(Pratica, soOQueSeAplicaPodeMudar)
{
    QStringList vistos;
    quandoAbrirJanelaModal([&](QWidget* janela) {
        auto* porMinuto = na<QSpinBox>(janela, "lblPorMinuto");
        auto* passo = na<QSpinBox>(janela, "lblPasso");
        auto* tocar = na<QSpinBox>(janela, "lblTocar");
        auto* probabilidade = na<QSpinBox>(janela, "lblProbabilidade");
        // With no trainer and no gap chosen, all the fields that belong to one of them are
        // disabled.
        EXPECT_FALSE(passo->isEnabled());
        EXPECT_FALSE(porMinuto->isEnabled());
        EXPECT_FALSE(tocar->isEnabled());
        vistos << na<QLabel>(janela, "resumo")->text();
        // Index 2 is the trainer that works by the minute, so the per-minute field opens while the
        // step by bars stays closed.
        na<QComboBox>(janela, "lblTipoTreinador")->setCurrentIndex(2);
        EXPECT_TRUE(porMinuto->isEnabled());
        EXPECT_FALSE(passo->isEnabled());
        porMinuto->setValue(3);
        na<QSpinBox>(janela, "lblAlvo")->setValue(180);
        vistos << na<QLabel>(janela, "resumo")->text();
        // Index 1 is the trainer that works by bars. It takes over the target of 180 entered for
        // the other trainer, while the step of 5 in its summary is the field's starting value.
        na<QComboBox>(janela, "lblTipoTreinador")->setCurrentIndex(1);
        na<QSpinBox>(janela, "lblCadaCompassos")->setValue(1);
        vistos << na<QLabel>(janela, "resumo")->text();
        EXPECT_EQ(na<QSpinBox>(janela, "lblCadaCompassos")->text(), QStringLiteral("1 bar"));
        // Slower from 135: a target of 180 would leave nothing to practise.
        na<QComboBox>(janela, "lblSentido")->setCurrentIndex(1);
        vistos << na<QLabel>(janela, "resumo")->text();
        na<QComboBox>(janela, "lblSentido")->setCurrentIndex(0);
        // Turning the direction moved the target to 115, which is 135 - 20. Turning it back gives
        // 135 + 20 = 155, not the 180 typed earlier.
        EXPECT_EQ(na<QSpinBox>(janela, "lblAlvo")->value(), 155);
        // Index 2 is the random gap, which uses a probability and no number of bars to play.
        na<QComboBox>(janela, "lblTipoLacuna")->setCurrentIndex(2);
        EXPECT_TRUE(probabilidade->isEnabled());
        EXPECT_FALSE(tocar->isEnabled());
        // The ranges are the trainers' own.
        EXPECT_EQ(passo->maximum(), 20);
        EXPECT_EQ(porMinuto->maximum(), 60);
        EXPECT_EQ(tocar->maximum(), 16);
        EXPECT_EQ(na<QSpinBox>(janela, "lblAlvo")->minimum(), 30);
        EXPECT_EQ(na<QSpinBox>(janela, "lblAlvo")->maximum(), 240);
        clicarNaJanela(janela, "btnCancelar");
    });
    pressionar(Qt::Key_P);
    // Compared only after the window has closed, in the order the texts were read. A falling tempo
    // is written with the minus sign U+2212, not with a hyphen.
    EXPECT_EQ(vistos, (QStringList{"The tempo stays as you set it", "+3 BPM a minute up to 180",
                                   "+5 BPM every bar up to 180", "\u22125 BPM every bar down to 115"}));
}

// The window follows the panel when something else changes it (the remote).
TEST_F(Pratica, segueOPainel)
{
    quandoAbrirJanelaModal([](QWidget* janela) {
        // The panel is changed from inside the handler, while the window is already open, so the
        // fields must update themselves and not just load their values on opening. The results of
        // deTexto are dereferenced directly, so these texts have to be valid ones.
        painel()->setTreinador(*Treinador::deTexto(u"ramp -4/min to 90 repeat"));
        painel()->setLacuna(*Lacuna::deTexto(u"play 2 mute 3"));
        painel()->setContagem(2);
        EXPECT_EQ(na<QComboBox>(janela, "lblTipoTreinador")->currentIndex(), 2);
        EXPECT_EQ(na<QComboBox>(janela, "lblSentido")->currentIndex(), 1);
        // The sign of -4 is carried by the direction field, which leaves a plain 4 here.
        EXPECT_EQ(na<QSpinBox>(janela, "lblPorMinuto")->value(), 4);
        EXPECT_EQ(na<QSpinBox>(janela, "lblAlvo")->value(), 90);
        EXPECT_TRUE(na<QCheckBox>(janela, "chkRepetir")->isChecked());
        EXPECT_EQ(na<QLabel>(janela, "resumo")->text(),
                  QStringLiteral("\u22124 BPM a minute down to 90, then again from the start"));
        EXPECT_EQ(na<QComboBox>(janela, "lblTipoLacuna")->currentIndex(), 1);
        EXPECT_EQ(na<QSpinBox>(janela, "lblTocar")->value(), 2);
        EXPECT_EQ(na<QSpinBox>(janela, "lblCalar")->text(), QStringLiteral("3 bars"));
        EXPECT_EQ(na<QComboBox>(janela, "lblContagem")->currentText(), QStringLiteral("2 bars"));
        clicarNaJanela(janela, "btnOk");
    });
    pressionar(Qt::Key_P);
}

// What the window sets applies at once; Cancel (or Esc) brings back what was
// set when it opened, OK (or Enter, wherever the focus is) keeps it, and the
// state file with it.
struct Fechamento {
    const char* nome;
    std::function<void(QWidget*)> fechar;
    // True when this way of closing keeps the new settings, false when it restores those from
    // before the window opened.
    bool mantem;
    // GoogleTest finds this function through the argument's type and prints the case by name
    // instead of dumping its bytes.
    friend void PrintTo(const Fechamento& caso, std::ostream* saida) { *saida << caso.nome; }
};

class JanelaDePratica : public Pratica, public ::testing::WithParamInterface<Fechamento> {};

TEST_P(JanelaDePratica, mudaNaHora)
{
    // Starts at something other than the expected 1, so the test fails if the handler never runs.
    int contagemAberta = -1;
    QString treinadorAberto;
    QString lacunaAberta;
    quandoAbrirJanelaModal([&](QWidget* janela) {
        na<QComboBox>(janela, "lblContagem")->setCurrentIndex(1);
        na<QComboBox>(janela, "lblTipoTreinador")->setCurrentIndex(1);
        na<QComboBox>(janela, "lblSentido")->setCurrentIndex(1);
        na<QSpinBox>(janela, "lblPasso")->setValue(3);
        na<QSpinBox>(janela, "lblCadaCompassos")->setValue(2);
        // Set after the direction, because changing the direction can replace the target.
        na<QSpinBox>(janela, "lblAlvo")->setValue(100);
        na<QCheckBox>(janela, "chkRepetir")->setChecked(true);
        na<QComboBox>(janela, "lblTipoLacuna")->setCurrentIndex(2);
        na<QSpinBox>(janela, "lblProbabilidade")->setValue(30);
        // Read before the window closes, which is what proves that the changes apply at once and
        // do not wait for OK.
        contagemAberta = painel()->getContagem();
        treinadorAberto = painel()->getTreinador().texto();
        lacunaAberta = painel()->getLacuna().texto();
        GetParam().fechar(janela);
    });
    pressionar(Qt::Key_P);
    EXPECT_EQ(contagemAberta, 1);
    // Direction index 1 supplies the minus, followed by step 3, every 2 bars, target 100 and the
    // repeat box.
    EXPECT_EQ(treinadorAberto, QStringLiteral("step -3 every 2 to 100 repeat"));
    EXPECT_EQ(lacunaAberta, QStringLiteral("random 30"));
    const bool mantem = GetParam().mantem;
    EXPECT_EQ(painel()->getContagem(), mantem ? 1 : 0);
    EXPECT_EQ(painel()->getTreinador().texto(), mantem ? treinadorAberto : QStringLiteral("off"));
    EXPECT_EQ(painel()->getLacuna().texto(), mantem ? lacunaAberta : QStringLiteral("off"));
    // What the next start reads: a state as it was is not written, and a missing file means the defaults.
    const QJsonObject gravado = estadoGravado();
    EXPECT_EQ(gravado.value(QLatin1String("countIn")).toInt(0), mantem ? 1 : 0);
    const QString desligado = QStringLiteral("off");
    EXPECT_EQ(gravado.value(QLatin1String("trainer")).toString(desligado), painel()->getTreinador().texto());
    EXPECT_EQ(gravado.value(QLatin1String("gap")).toString(desligado), painel()->getLacuna().texto());
}

INSTANTIATE_TEST_SUITE_P(
    Fechamentos, JanelaDePratica,
    ::testing::Values(Fechamento{"cancelar", [](QWidget* janela) { clicarNaJanela(janela, "btnCancelar"); }, false},
                      Fechamento{"esc", [](QWidget* janela) { teclarNaJanela(janela, Qt::Key_Escape); }, false},
                      Fechamento{"ok", [](QWidget* janela) { clicarNaJanela(janela, "btnOk"); }, true},
                      Fechamento{"enter", [](QWidget* janela) { teclarNaJanela(janela, Qt::Key_Return); }, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// A bar of side stick one beat after Start, then beat 1 and the pattern on.
TEST_F(Pratica, contagemDeUmCompassoLevaAoTempoUm)
{
    painel()->setContagem(1);
    // A beat lasts 250 ms at 240 BPM, so the four beats of the count-in take about a second.
    painel()->setTempo(240);
    pressionar(Qt::Key_Space);
    EXPECT_TRUE(gravador->esperarMensagens(11, 10000));
    pressionar(Qt::Key_Space);
    std::vector<BytesMidi> mensagens = bytesDe(gravador->mensagens());
    // More messages may arrive before Stop takes effect, so only the first 11 are compared: four
    // of the count-in and seven of the pattern. The minimum keeps resize from padding a shorter
    // list with empty messages.
    mensagens.resize(std::min<std::size_t>(mensagens.size(), 11));
    // 0x99 is Note On for channel 10; the note number and the velocity follow.
    const BytesMidi aro{0x99, 37, 127};
    const BytesMidi bumbo{0x99, 36, 127};
    const BytesMidi chimbal{0x99, 42, 127};
    EXPECT_EQ(mensagens, (std::vector<BytesMidi>{aro, aro, aro, aro, bumbo, chimbal, chimbal, chimbal, chimbal,
                                                 bumbo, chimbal}));
}

// The trainer's step shows on the knob; Stop brings the knob back to where the exercise started.
TEST_F(Pratica, treinadorMoveOBotaoEPararOTrazDeVolta)
{
    painel()->setTreinador(*Treinador::deTexto(u"step -5 every 1 to 200"));
    painel()->setTempo(240);
    pressionar(Qt::Key_Space);
    // The first bar at 240 BPM takes about a second, then the step of -5 gives 235. The tempo
    // check that follows has to fall within the second bar, before the trainer goes on to 230.
    EXPECT_TRUE(esperarAte([&] { return visor() == QStringLiteral("235"); }, 10000)) << visor().toStdString();
    EXPECT_EQ(painel()->getTempo(), 235);
    pressionar(Qt::Key_Space);
    // Nothing is awaited here: the tempo must be back as soon as the key press has been handled.
    EXPECT_EQ(visor(), QStringLiteral("240"));
    EXPECT_EQ(painel()->getTempo(), 240);
}

// The display counts the time played while the metronome plays, and R sets it back to naught.
TEST_F(Pratica, tempoPraticadoContaETeclaRZera)
{
    EXPECT_EQ(tempoPraticado(), QStringLiteral("0:00"));
    pressionar(Qt::Key_Space);
    EXPECT_TRUE(esperarAte([&] { return tempoPraticado() == QStringLiteral("0:01"); }, 10000))
        << tempoPraticado().toStdString();
    pressionar(Qt::Key_Space);
    // The panel counts in milliseconds, so a display of 0:01 means at least 1000.
    EXPECT_GE(painel()->getTempoPraticado(), 1000);
    EXPECT_NE(tempoPraticado(), QStringLiteral("0:00"));
    const QString parado = tempoPraticado();
    // Longer than one step of the display, so a count that was still running would change the
    // text.
    processarEventos(1200);
    EXPECT_EQ(tempoPraticado(), parado) << "a stopped metronome adds nothing";
    pressionar(Qt::Key_R);
    EXPECT_EQ(tempoPraticado(), QStringLiteral("0:00"));
    EXPECT_EQ(painel()->getTempoPraticado(), 0);
}

}  // namespace
