// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/JanelaComGravador.h"
#include "apoio/BytesMidi.h"
#include "apoio/Esperar.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/ProgramaConstruido.h"
#include "controls/ImagemGiratoria.h"
#include "controls/LinhaBatidas.h"
#include "controls/Orvelbutton3d.h"
#include "midi/Fassistenteconfiguracaodriver.h"
#include "settings/ArquivoEstado.h"
#include "ui/Fachada.h"
#include "ui/Fprincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Plays the main window with mouse and keys and checks both what the face shows and which MIDI
// messages reach a recorder standing in as the driver. Helpers turn control names into real
// clicks, fold the recorded messages into clicks of the metronome, and measure their spacing
// against the tempo displayed. Most tests change something, clear or read the recorder, and
// compare notes and timing. The last part checks that the musician's state is written to its file
// and that a window opened over that file shows and plays the same state.
constexpr std::uint8_t notaBatida = 42;
constexpr std::uint8_t notaCompasso = 36;

// The first three fields tell whether a button is visible; lista tells whether the bar list is
// enabled, as it stays on screen in every mode. PrintTo makes a failed comparison readable.
struct EstadoPainel {
    bool iniciar;
    bool parar;
    bool tap;
    bool lista;
    bool operator==(const EstadoPainel&) const = default;
    friend void PrintTo(const EstadoPainel& e, std::ostream* saida)
    {
        *saida << "{iniciar " << e.iniciar << ", parar " << e.parar << ", tap " << e.tap << ", lista " << e.lista
               << "}";
    }
};

// The values follow the field order: start, stop, tap, list. Exactly one of the three buttons
// shows in each state, and only tap mode disables the list.
const EstadoPainel parado{true, false, false, true};
const EstadoPainel tocando{false, true, false, true};
const EstadoPainel modoTap{false, false, true, false};

// The panel driven with the mouse.
class Painel : public JanelaComGravador {
protected:
    // What the user sees there: the topmost control at that point of the window.
    QWidget* alvo(const QPoint& ponto) const { return janela->childAt(ponto); }

    // Takes a point in the control's own coordinates but presses whatever lies on top there, so a
    // control covered by another does not get the press. The caller has to send the release.
    void pressionar(const char* nome, const QPoint& pontoNoControle, Qt::MouseButton botao = Qt::LeftButton)
    {
        const QPoint ponto = controle(nome)->mapTo(janela.get(), pontoNoControle);
        QTest::mousePress(alvo(ponto), botao, {}, alvo(ponto)->mapFrom(janela.get(), ponto));
    }

    // A left click at the middle of the control, as the user would aim it.
    void clicar(const char* nome)
    {
        QWidget* alvejado = controle(nome);
        // A hidden control would let the click fall on whatever lies beneath. ASSERT leaves only
        // this helper, not the test that called it.
        ASSERT_TRUE(alvejado->isVisible()) << nome;
        const QPoint ponto = alvejado->mapTo(janela.get(), alvejado->rect().center());
        QTest::mouseClick(alvo(ponto), Qt::LeftButton, {}, alvo(ponto)->mapFrom(janela.get(), ponto));
    }

    EstadoPainel estado() const
    {
        return {controle("btnMetronomoIniciar")->isVisible(), controle("btnMetronomoParar")->isVisible(),
                controle("btnMetronomoTAPClique")->isVisible(), controle("comboCompassoMetronomo")->isEnabled()};
    }

    QString visor() const { return controle<QLabel>("lblMetronomoBPM")->text(); }
    double anguloBotao() const { return controle<ImagemGiratoria>("btnMetronomoBMP")->Angle(); }

    // Walks the list one key at a time, so every entry in between is chosen for a moment too. The
    // text must be in the list, and the list enabled unless that entry is already current;
    // otherwise the loop never reaches its target.
    void escolherCompasso(const QString& compasso)
    {
        auto* lista = controle<QComboBox>("comboCompassoMetronomo");
        lista->setFocus();
        const int destino = lista->findText(compasso);
        while (lista->currentIndex() != destino)
            QTest::keyClick(lista, lista->currentIndex() < destino ? Qt::Key_Right : Qt::Key_Left);
    }

    // The clicks that arrived, as (note of the click, time): an accented beat
    // shows as its bar note.
    struct Clique {
        std::uint8_t nota;
        double segundos;
    };
    std::vector<Clique> cliques()
    {
        std::vector<Clique> resultado;
        // A beat note within 50 ms after a bar note belongs to the same click: 36 at 1.000 s and
        // 42 at 1.002 s give one click, while 42 at 1.444 s starts another. This needs the bar
        // note to arrive first, and beats spaced well over 50 ms; the fastest tested here, 241 a
        // minute, is about 249 ms.
        for (const MensagemGravada& mensagem : gravador->mensagens()) {
            // 0x99 is a MIDI note-on for channel 10, the percussion channel of General MIDI; any
            // other message fails the test.
            EXPECT_EQ(mensagem.bytes.at(0), 0x99);
            if (mensagem.bytes.at(1) == notaCompasso)
                resultado.push_back({notaCompasso, mensagem.segundos});
            else if (resultado.empty() || resultado.back().nota != notaCompasso
                     || mensagem.segundos - resultado.back().segundos > 0.05)
                resultado.push_back({mensagem.bytes.at(1), mensagem.segundos});
        }
        return resultado;
    }

    std::vector<Clique> esperarCliques(std::size_t n)
    {
        // May return more than n clicks, or fewer after 10 s without them, so the helpers that
        // index the list check its size themselves.
        EXPECT_TRUE(esperarAte([&] { return cliques().size() >= n; }, 10000)) << "only " << cliques().size();
        return cliques();
    }

    // The mean spacing of the clicks from the third on: the first may wait for a
    // busy window thread, and after a re-timing the next beat is a partial one
    // (the counters run on); later ticks keep to their own deadlines.
    static void conferirIntervalo(const std::vector<Clique>& lista, double esperado)
    {
        // With fewer than four clicks there is no interval left after the third one and the
        // division below would have no valid count.
        ASSERT_GE(lista.size(), 4u);
        // From index 2 to the last there are size - 3 intervals: five clicks give two. At 135 a
        // minute the expected value is 0.444 s, with about 0.022 s allowed either way.
        const double medio = (lista.back().segundos - lista[2].segundos) / double(lista.size() - 3);
        EXPECT_NEAR(medio, esperado, esperado * 0.05);
    }

    static std::vector<std::uint8_t> notas(const std::vector<Clique>& lista)
    {
        std::vector<std::uint8_t> resultado;
        for (const Clique& clique : lista)
            resultado.push_back(clique.nota);
        return resultado;
    }

    // Discards what was recorded before it listens, so clicks needed later must be read first. The
    // time should exceed one beat, 444 ms at 135 a minute, or silence proves nothing.
    bool silencioso(int milissegundos)
    {
        gravador->limpar();
        processarEventos(milissegundos);
        return gravador->mensagens().empty();
    }
};

TEST_F(Painel, comecaParadoEmModoMetronomoA135Em4por4ComAsLuzesAcesas)
{
    EXPECT_EQ(estado(), parado);
    EXPECT_EQ(visor(), QStringLiteral("135"));
    // 135 is the knob's zero. Elsewhere in these tests the angle is -4/3 of a degree for each beat
    // per minute above it, cut to a whole number.
    EXPECT_EQ(anguloBotao(), 0);
    EXPECT_EQ(controle<QComboBox>("comboCompassoMetronomo")->currentText(), QStringLiteral("4/4"));
    EXPECT_TRUE(controle("btnMetronomoSelecionado")->isVisible());
    EXPECT_FALSE(controle("btnTapSelecionado")->isVisible());
    EXPECT_TRUE(controle("panelMetronomoBatida")->isVisible());
    EXPECT_TRUE(controle("panelMetronomoCompasso")->isVisible());
    EXPECT_EQ(controle<ImagemGiratoria>("rotateImagePonteiro")->Angle(), 45);
    EXPECT_EQ(controle<TOrvelButton3D>("btnMetronomoIniciar")->Text(), QStringLiteral("Start"));
    // No state file yet: the bar as the metronome always played it.
    EXPECT_EQ(controle<LinhaBatidas>("linhaBatidas")->acentos().texto(), QStringLiteral("Xxxx"));
    EXPECT_EQ(controle<QComboBox>("comboSubdivisaoMetronomo")->currentText(), QStringLiteral("None"));
    EXPECT_EQ(controle<QComboBox>("comboKitMetronomo")->currentText(), QStringLiteral("Drums"));
    EXPECT_EQ(controle<QSlider>("sliderVolumeMetronomo")->value(), 100);
    // The key of the current mode lies under the picture of that mode.
    clicar("btnMetronomoSelecionar");
    // Clicking the mode already in use must change nothing, neither the buttons nor the silence.
    EXPECT_EQ(estado(), parado);
    EXPECT_TRUE(silencioso(600));
}

TEST_F(Painel, iniciarTocaNoTempoDoVisorEPararCala)
{
    clicar("btnMetronomoIniciar");
    EXPECT_EQ(estado(), tocando);
    const std::vector<Clique> lista = esperarCliques(5);
    // Playing starts on beat 2, so in 4/4 the clicks are beats 2, 3, 4, 1, 2 and the bar note is
    // the fourth.
    EXPECT_EQ(notas(lista), (std::vector<std::uint8_t>{42, 42, 42, 36, 42}));
    conferirIntervalo(lista, 60.0 / 135);

    clicar("btnMetronomoParar");
    EXPECT_EQ(estado(), parado);
    EXPECT_TRUE(silencioso(1000));
}

TEST_F(Painel, modoTapParaOMetronomoEVoltaParado)
{
    clicar("btnMetronomoIniciar");
    // Waits until it is really sounding; otherwise the silence checked below could come from a
    // metronome that had not begun.
    esperarCliques(1);
    clicar("btnMetronomoSelecionarTAP");
    EXPECT_EQ(estado(), modoTap);
    EXPECT_TRUE(controle("btnTapSelecionado")->isVisible());
    EXPECT_FALSE(controle("btnMetronomoSelecionado")->isVisible());
    EXPECT_TRUE(silencioso(1000));
    // The disabled list ignores the keyboard too.
    escolherCompasso(QStringLiteral("4/4"));
    // 4/4 is already current, so the call above sends no key at all. This is the key that must
    // have no effect.
    QTest::keyClick(controle("comboCompassoMetronomo"), Qt::Key_Down);
    EXPECT_EQ(controle<QComboBox>("comboCompassoMetronomo")->currentText(), QStringLiteral("4/4"));

    clicar("btnMetronomoSelecionar");
    // Going back does not resume the playing that tap mode interrupted; the user has to press
    // Start again.
    EXPECT_EQ(estado(), parado);
    EXPECT_TRUE(silencioso(600));
}

TEST_F(Painel, compassoEscolhidoParadoValeNoIniciar)
{
    escolherCompasso(QStringLiteral("6/8"));
    // Choosing a bar while stopped must not start the sound; 500 ms would hold at least one beat
    // at 135.
    EXPECT_TRUE(silencioso(500));
    clicar("btnMetronomoIniciar");
    const std::vector<Clique> lista = esperarCliques(7);
    // Six beats from beat 2 on: 2, 3, 4, 5, 6, 1, 2, with the bar note sixth.
    EXPECT_EQ(notas(lista), (std::vector<std::uint8_t>{42, 42, 42, 42, 42, 36, 42}));
    // Eighth-note beats: twice as fast as the quarter notes of the display.
    conferirIntervalo(lista, 30.0 / 135);
}

TEST_F(Painel, compassoTrocadoTocandoReiniciaOCompassoNaHora)
{
    clicar("btnMetronomoIniciar");
    esperarCliques(2);
    // Cleared before the choice, so that the comparison begins with the new bar: beats 2, 3, 1, 2
    // of 3/4. Clicks left from the old bar would shift the notes.
    gravador->limpar();
    escolherCompasso(QStringLiteral("3/4"));
    const std::vector<Clique> lista = esperarCliques(4);
    EXPECT_EQ(notas(lista), (std::vector<std::uint8_t>{42, 42, 36, 42}));
    conferirIntervalo(lista, 60.0 / 135);
}

TEST_F(Painel, maisEMenosPassamDosLimitesDoBotao)
{
    // Pointing just inside the lower right end of the sweep gives 240.
    pressionar("btnMetronomoBMP", {62, 67});
    QTest::mouseRelease(controle("btnMetronomoBMP"), Qt::LeftButton, {}, {62, 67});
    EXPECT_EQ(visor(), QStringLiteral("240"));
    // The knob's sweep ends at 240, but the buttons step beyond it.
    clicar("btnMaisTempo");
    EXPECT_EQ(visor(), QStringLiteral("241"));
    // 241 is 106 above 135, and 4 * 106 / 3 = 141.33 is cut to 141, negative for tempos above the
    // middle.
    EXPECT_EQ(anguloBotao(), -141);
    clicar("btnMetronomoIniciar");
    const std::vector<Clique> lista = esperarCliques(6);
    conferirIntervalo(lista, 60.0 / 241);
    clicar("btnMetronomoParar");

    pressionar("btnMetronomoBMP", {14, 67});
    QTest::mouseRelease(controle("btnMetronomoBMP"), Qt::LeftButton, {}, {14, 67});
    EXPECT_EQ(visor(), QStringLiteral("30"));
    // 31 steps down from 30 reach -1; the display has no lower stop at the knob's end or at zero.
    // The metronome was stopped above, so only the display and the knob are checked here.
    for (int vez = 0; vez < 31; ++vez)
        clicar("btnMenosTempo");
    EXPECT_EQ(visor(), QStringLiteral("-1"));
    // -1 is 136 below 135, and 4 * 136 / 3 = 181.33 is cut to 181.
    EXPECT_EQ(anguloBotao(), 181);
}

TEST_F(Painel, arrastarOBotaoTocandoRetemporizaOMetronomo)
{
    clicar("btnMetronomoIniciar");
    ImagemGiratoria* botao = controle<ImagemGiratoria>("btnMetronomoBMP");
    // The top of the knob is angle 0, so the press by itself leaves 135.
    QTest::mousePress(botao, Qt::LeftButton, {}, {38, 0});
    EXPECT_EQ(visor(), QStringLiteral("135"));
    QTest::mouseMove(botao, {77, 38});
    // A quarter turn to the right is 90 degrees, worth 90 * 3 / 4 = 67.5 beats per minute: 202.5,
    // shown as 203.
    EXPECT_EQ(visor(), QStringLiteral("203"));
    // The button is still held here: the new tempo has to be heard during the drag, not only after
    // the release. Clearing keeps the clicks at 135 out of the mean.
    gravador->limpar();
    const std::vector<Clique> lista = esperarCliques(6);
    conferirIntervalo(lista, 60.0 / 203);
    QTest::mouseRelease(botao, Qt::LeftButton, {}, {77, 38});
}

TEST_F(Painel, tapDaOTempoAoBotaoEIniciarTocaNele)
{
    clicar("btnMetronomoSelecionarTAP");
    clicar("btnMetronomoTAPClique");
    // The first tap of the process knows no interval yet.
    EXPECT_EQ(visor(), QStringLiteral("30"));
    // 30 is 105 below 135, and 4 * 105 / 3 is 140.
    EXPECT_EQ(anguloBotao(), 140);
    for (int toque = 0; toque < 4; ++toque) {
        // Half a second between taps is 120 a minute. qWait may last somewhat longer, so the
        // result is allowed 4 either way and the checks below use the tempo actually shown.
        QTest::qWait(500);
        clicar("btnMetronomoTAPClique");
    }
    const int batido = visor().toInt();
    EXPECT_NEAR(batido, 120, 4);
    // 4.0 keeps the division from being a whole-number one before the cut. A reading of 120 gives
    // -trunc(-20) = 20.
    EXPECT_EQ(anguloBotao(), -std::trunc(4.0 * (batido - 135) / 3));
    // Tapping only measures; it must not send a single note.
    EXPECT_TRUE(gravador->mensagens().empty());

    clicar("btnMetronomoSelecionar");
    clicar("btnMetronomoIniciar");
    const std::vector<Clique> lista = esperarCliques(5);
    conferirIntervalo(lista, 60.0 / batido);
}

TEST_F(Painel, soOBotaoEsquerdoArrastaAJanelaPeloFundo)
{
    // The same point serves as window coordinates for alvo() and as the background's own in the
    // mouse events, which takes the background to begin at the window's corner.
    const QPoint ponto(40, 200);
    ASSERT_EQ(alvo(ponto), controle("imgBackGround"));
    const QPoint antes = janela->pos();
    QTest::mousePress(alvo(ponto), Qt::RightButton, {}, ponto);
    QTest::mouseMove(alvo(ponto), ponto + QPoint(30, 20));
    QTest::mouseRelease(alvo(ponto), Qt::RightButton, {}, ponto + QPoint(30, 20));
    // The right-button drag must leave the window where it was, so antes also serves as the start
    // of the left-button drag.
    EXPECT_EQ(janela->pos(), antes);

    QTest::mousePress(alvo(ponto), Qt::LeftButton, {}, ponto);
    QTest::mouseMove(alvo(ponto), ponto + QPoint(30, 20));
    QTest::mouseRelease(alvo(ponto), Qt::LeftButton, {}, ponto + QPoint(30, 20));
    EXPECT_EQ(janela->pos(), antes + QPoint(30, 20));
}

// The musician's state after the changes made on the face below.
EstadoMusico estadoMudadoNaFace()
{
    EstadoMusico estado;
    // The default 135 plus the three clicks on the plus button.
    estado.tempo = 138;
    estado.compasso = indiceCompasso(u"3/4");
    // One letter per beat: X strong, o soft, x normal. Accents are kept per bar, so only the entry
    // of 3/4 changes. The text has to be valid, as the result is dereferenced unchecked.
    estado.acentos.at(static_cast<std::size_t>(estado.compasso)) = *Acentos::deTexto(u"Xox");
    estado.subdivisao = Subdivisao(Subdivisao::Tipo::tres);
    estado.sonoridade.setKit(indiceKit(u"Claves"));
    // 100 less four key steps of 5.
    estado.sonoridade.setVolume(80);
    return estado;
}

// A moment after the changes, and again at the close, the state file is
// written; the settings file keeps its bytes.
TEST_F(Painel, estadoMudadoNaFaceGravadoEIniIntacto)
{
    const int driver = indiceGravador(Fachada::getInstancia()->getListaDrivers());
    const QByteArray ini = "[geral]\r\ndriver=" + QByteArray::number(driver) + "\r\nidioma=English\r\n";
    // Confirms what the settings file holds before anything changes, so that the same comparison
    // at the end shows it was left alone.
    ASSERT_EQ(pasta.ler(QStringLiteral("metronomo.ini")), ini);
    for (int vez = 0; vez < 3; ++vez)
        clicar("btnMaisTempo");
    escolherCompasso(QStringLiteral("3/4"));
    // One click takes beat 2 from normal to soft, turning "Xxx" into "Xox".
    clicar("marcaBatida2");
    // The window's keys for the next subdivision and kit, whatever has the focus.
    const auto pressionar = [&](Qt::Key chave, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), chave, modificadores);
    };
    pressionar(Qt::Key_D);
    pressionar(Qt::Key_D);
    pressionar(Qt::Key_K);
    pressionar(Qt::Key_K);
    // Two presses must have led from None to Triplets and from Drums to Claves. Stopping here
    // avoids a 10 s wait for a state that cannot come.
    ASSERT_EQ(controle<QComboBox>("comboSubdivisaoMetronomo")->currentText(), QStringLiteral("Triplets"));
    ASSERT_EQ(controle<QComboBox>("comboKitMetronomo")->currentText(), QStringLiteral("Claves"));
    const QString arquivo = pasta.caminho(QStringLiteral("metronomo.json"));
    // The volume is still untouched at this point, so the first write is compared with 100 in its
    // place.
    EstadoMusico semVolume = estadoMudadoNaFace();
    semVolume.sonoridade.setVolume(100);
    // Nothing has closed the window yet, so this file can come only from the write made shortly
    // after the changes.
    EXPECT_TRUE(esperarAte([&] { return arquivoEstado::ler(arquivo) == semVolume; }, 10000));

    for (int passo = 0; passo < 4; ++passo)
        pressionar(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(controle<QSlider>("sliderVolumeMetronomo")->value(), 80);
    janela->close();
    // Read without waiting: the volume changed just before, and the file must be complete by the
    // time close() returns.
    EXPECT_EQ(arquivoEstado::ler(arquivo), estadoMudadoNaFace());
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo.ini")), ini);
}

// The window of the next start, over the file the test above sees written.
class PainelComEstado : public Painel {
protected:
    void SetUp() override
    {
        // Written before the base SetUp, so the file is in place before the window is prepared;
        // afterwards it would be too late to be its starting state.
        pasta.escrever(QStringLiteral("metronomo.json"), arquivoEstado::codificar(estadoMudadoNaFace()));
        Painel::SetUp();
    }
};

TEST_F(PainelComEstado, abreComoOMusicoDeixou)
{
    EXPECT_EQ(visor(), QStringLiteral("138"));
    EXPECT_EQ(controle<QComboBox>("comboCompassoMetronomo")->currentText(), QStringLiteral("3/4"));
    const std::vector<NivelAcento> niveis = {NivelAcento::forte, NivelAcento::suave, NivelAcento::normal};
    for (std::size_t batida = 0; batida < niveis.size(); ++batida) {
        // The marks are numbered from 1, so index 0 is marcaBatida1. The temporary string lives
        // until the end of this statement, long enough for the lookup.
        const auto* marca = controle<MarcaBatida>(("marcaBatida" + std::to_string(batida + 1)).c_str());
        EXPECT_TRUE(marca->isVisible()) << batida;
        EXPECT_EQ(marca->nivel(), niveis[batida]) << batida;
    }
    // 3/4 has three beats, so the fourth mark must be hidden.
    EXPECT_FALSE(controle("marcaBatida4")->isVisible());
    EXPECT_EQ(controle<QComboBox>("comboSubdivisaoMetronomo")->currentText(), QStringLiteral("Triplets"));
    EXPECT_EQ(controle<QComboBox>("comboKitMetronomo")->currentText(), QStringLiteral("Claves"));
    EXPECT_EQ(controle<QSlider>("sliderVolumeMetronomo")->value(), 80);
    // What the face shows is what plays: beat 2 soft on the claves, then its
    // triplets, all at 80 % of the volume.
    clicar("btnMetronomoIniciar");
    ASSERT_TRUE(gravador->esperarMensagens(3, 10000));
    std::vector<BytesMidi> bytes = bytesDe(gravador->mensagens());
    // More messages may have arrived since the wait ended; only the first three are compared.
    bytes.resize(3);
    // Playing starts on beat 2, which is soft and so comes without a bar note: one message for the
    // beat and two for the rest of its triplet.
    EXPECT_EQ(bytes, (std::vector<BytesMidi>{{0x99, 75, 51}, {0x99, 37, 61}, {0x99, 37, 61}}));
}

}  // namespace
