// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/JanelaComGravador.h"
#include "apoio/Esperar.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/ProgramaConstruido.h"
#include "controls/ImagemGiratoria.h"
#include "controls/Orvelbutton3d.h"
#include "midi/Fassistenteconfiguracaodriver.h"
#include "ui/Fachada.h"
#include "ui/Fprincipal.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>

namespace {

// Sends keys, wheel turns and accessibility calls to the metronome window, then checks what its
// controls show and which notes reach the recorder. The table-driven cases replay a list of steps
// through executar, read the result from the visible buttons, the display and the signature list,
// and then either demand silence or measure the clicks. Beats come from cliques, which folds the
// recorded messages into one entry per beat and treats note 36 as the bar's mark. The remaining
// tests cover focus, tab order, the wheel, closing and screen readers on the same fixture.
// Expected values build on the starting state: stopped, 135 BPM, 4/4.
constexpr std::uint8_t notaCompasso = 36;

// One step of a case: a key (with its modifiers) pressed on whatever control
// has the focus, or a pause.
struct Tecla {
    Qt::Key chave;
    // The default lets a plain key be written as Tecla{Qt::Key_Up}.
    Qt::KeyboardModifiers modificadores = Qt::NoModifier;
};
struct Pausa {
    // Spent in QTest::qWait, which keeps handling events, so the window goes on working during the
    // pause.
    int milissegundos;
};
using Passo = std::variant<Tecla, Pausa>;

// Not read from the program: estado() infers it from which buttons are visible.
enum class Estado { parado, tocando, modoTap };

// A sequence of keys and what the panel shows and plays afterwards: the
// display (within folga, for tapped tempos), the signature list, and, while
// running, clicks at the display's tempo with that pattern of accents.
struct Caso {
    // Also becomes the suffix of the test's name, so it must be unique and hold only ASCII
    // letters, digits and underscores.
    const char* nome;
    std::vector<Passo> passos;
    Estado estado;
    int visor;
    QString compasso;
    // Notes of the first clicks, in order. Left empty, the pattern is not compared, but a running
    // case still has its tempo measured.
    std::vector<std::uint8_t> notas = {};
    // Largest accepted distance from visor in BPM. Zero demands the exact number; with 4 around
    // 120, anything from 116 to 124 passes.
    int folga = 0;
    // GoogleTest finds this by argument lookup and prints the case's name in its messages instead
    // of the raw bytes of the struct.
    friend void PrintTo(const Caso& caso, std::ostream* saida) { *saida << caso.nome; }
};

// The panel driven with keys pressed as the platform delivers them, to the
// control that has the focus.
class Teclado : public JanelaComGravador {
protected:
    // Keys follow each other without a wait. A case that needs time to pass between two keys, as
    // between taps, has to list a Pausa.
    void executar(const std::vector<Passo>& passos)
    {
        for (const Passo& passo : passos) {
            if (const auto* tecla = std::get_if<Tecla>(&passo))
                pressionar(tecla->chave, tecla->modificadores);
            else
                QTest::qWait(std::get<Pausa>(passo).milissegundos);
        }
    }

    // A hidden window would read as parado, since isVisible() is false for the children of a
    // hidden parent.
    Estado estado() const
    {
        // Tap mode is asked first, so it wins whatever the stop button shows.
        if (controle("btnMetronomoTAPClique")->isVisible())
            return Estado::modoTap;
        return controle("btnMetronomoParar")->isVisible() ? Estado::tocando : Estado::parado;
    }

    QString visor() const { return controle<QLabel>("lblMetronomoBPM")->text(); }
    QString compasso() const { return controle<QComboBox>("comboCompassoMetronomo")->currentText(); }

    // The clicks, one per beat: an accented beat shows as its bar note.
    struct Clique {
        std::uint8_t nota;
        double segundos;
    };
    // Rebuilds the list from the whole recording at each call. A bar note always opens a new
    // entry; another note is dropped when it comes within 50 ms after a bar note, as it belongs to
    // the same beat. So 36 at 1.00 s and 42 at 1.01 s give one click, 36, while a 42 at 1.44 s
    // gives a second. The bar note must be recorded before its companion, or the beat counts
    // twice. The window must also stay shorter than a beat; the shortest in the running cases is
    // 0.22 s, 6/8 at 135.
    std::vector<Clique> cliques()
    {
        std::vector<Clique> resultado;
        for (const MensagemGravada& mensagem : gravador->mensagens()) {
            if (mensagem.bytes.at(1) == notaCompasso)
                resultado.push_back({notaCompasso, mensagem.segundos});
            else if (resultado.empty() || resultado.back().nota != notaCompasso
                     || mensagem.segundos - resultado.back().segundos > 0.05)
                resultado.push_back({mensagem.bytes.at(1), mensagem.segundos});
        }
        return resultado;
    }

    // Waits up to 10 s. A timeout only records a failure and the short list is still returned, so
    // a caller must check the size before indexing. The list is read again after the wait and may
    // hold more than n clicks.
    std::vector<Clique> esperarCliques(std::size_t n)
    {
        EXPECT_TRUE(esperarAte([&] { return cliques().size() >= n; }, 10000)) << "only " << cliques().size();
        return cliques();
    }

    // Discards the recording made so far, so earlier clicks don't count and can't be examined
    // afterwards.
    bool silencioso(int milissegundos)
    {
        gravador->limpar();
        processarEventos(milissegundos);
        return gravador->mensagens().empty();
    }
};

// WithParamInterface rather than TestWithParam, because Teclado already descends from
// testing::Test and a second copy of that base would be ambiguous.
class TeclasDoPainel : public Teclado, public ::testing::WithParamInterface<Caso> {};

TEST_P(TeclasDoPainel, levamAoEstadoEAoSomDoMouse)
{
    const Caso& caso = GetParam();
    executar(caso.passos);
    EXPECT_EQ(estado(), caso.estado);
    EXPECT_NEAR(visor().toInt(), caso.visor, caso.folga) << visor().toStdString();
    EXPECT_EQ(compasso(), caso.compasso);
    // At 135 BPM a beat lasts 0.44 s, so a metronome still running would be heard within these 800
    // ms.
    if (caso.estado != Estado::tocando) {
        EXPECT_TRUE(silencioso(800));
        return;
    }
    // Six at least, even with no pattern to compare: the average below skips the first clicks and
    // divides by the size less three.
    const std::size_t quantos = std::max<std::size_t>(caso.notas.size(), 6);
    const std::vector<Clique> lista = esperarCliques(quantos);
    // Stops the test here, as the lines below index the list.
    ASSERT_GE(lista.size(), quantos);
    std::vector<std::uint8_t> notas;
    for (std::size_t i = 0; i < caso.notas.size(); ++i)
        notas.push_back(lista[i].nota);
    EXPECT_EQ(notas, caso.notas);
    // Eighth-note beats come twice as fast as the quarter notes of the display.
    const double intervalo = 60.0 / visor().toInt() / (caso.compasso.endsWith(QLatin1String("/8")) ? 2 : 1);
    // From the third click on: the first may wait for a busy window thread.
    const double medio = (lista.back().segundos - lista[2].segundos) / double(lista.size() - 3);
    // Five percent of the interval: at 240 BPM a beat is 0.25 s, so the average may be off by
    // 0.0125 s.
    EXPECT_NEAR(medio, intervalo, 0.05 * intervalo);
}

std::vector<Passo> repetir(Qt::Key chave, int vezes)
{
    // The parentheses choose the constructor that takes a count and a value.
    return std::vector<Passo>(vezes, Tecla{chave});
}

// The fold over the comma operator runs from left to right, so the steps keep the order of the
// arguments.
template <typename... Partes>
std::vector<Passo> juntar(const Partes&... partes)
{
    std::vector<Passo> todos;
    (todos.insert(todos.end(), partes.begin(), partes.end()), ...);
    return todos;
}

// The signature the window starts with, expected wherever a case leaves the list alone.
const QString q44 = QStringLiteral("4/4");

// All start at 135. PageUp adds 10, so four give 175, and eleven would give 245 but stop at 240;
// two Ups then reach 242, which a further PageUp leaves alone. Twelve PageDowns would give 15 and
// stop at 30. Three pluses, a minus and four Downs make 133. The bar note falls on the last beat
// of the pattern: the fourth click in 4/4, the sixth in 6/8. Four taps 500 ms apart make 120, with
// a folga of 4 because real waits are never exact.
INSTANTIATE_TEST_SUITE_P(
    Casos, TeclasDoPainel,
    ::testing::Values(
        Caso{"espacoInicia", {Tecla{Qt::Key_Space}}, Estado::tocando, 135, q44, {42, 42, 42, 36, 42}},
        Caso{"espacoDuasVezesPara", {Tecla{Qt::Key_Space}, Pausa{700}, Tecla{Qt::Key_Space}}, Estado::parado, 135,
             q44},
        Caso{"cimaCincoVezesEEspacoTocaA140", juntar(repetir(Qt::Key_Up, 5), repetir(Qt::Key_Space, 1)),
             Estado::tocando, 140, q44},
        Caso{"maisEMenosComoOsBotoes",
             juntar(repetir(Qt::Key_Plus, 3), repetir(Qt::Key_Minus, 1), repetir(Qt::Key_Down, 4)), Estado::parado,
             133, q44},
        Caso{"pageUpNoMaximoFicaEm240", juntar(repetir(Qt::Key_PageUp, 12), repetir(Qt::Key_Space, 1)),
             Estado::tocando, 240, q44},
        Caso{"pageDownNoMinimoFicaEm30", repetir(Qt::Key_PageDown, 12), Estado::parado, 30, q44},
        Caso{"cimaPassaDe240ComoOBotaoMaisEPageUpNaoVolta",
             juntar(repetir(Qt::Key_PageUp, 11), repetir(Qt::Key_Up, 2), repetir(Qt::Key_PageUp, 1)), Estado::parado,
             242, q44},
        Caso{"tocandoPageUpRetemporiza", juntar(repetir(Qt::Key_Space, 1), repetir(Qt::Key_PageUp, 4)),
             Estado::tocando, 175, q44},
        Caso{"digitoEscolheOCompasso", {Tecla{Qt::Key_6}, Tecla{Qt::Key_Space}}, Estado::tocando, 135,
             QStringLiteral("6/8"), {42, 42, 42, 42, 42, 36, 42}},
        Caso{"esquerdaEDireitaAndamNaLista", juntar(repetir(Qt::Key_Left, 3), repetir(Qt::Key_Right, 1)),
             Estado::parado, 135, QStringLiteral("3/4")},
        Caso{"tParaOMetronomoEEntraEmTap", {Tecla{Qt::Key_Space}, Pausa{500}, Tecla{Qt::Key_T}}, Estado::modoTap,
             135, q44},
        Caso{"emTapAListaNaoMuda", {Tecla{Qt::Key_T}, Tecla{Qt::Key_Right}, Tecla{Qt::Key_1}}, Estado::modoTap, 135,
             q44},
        Caso{"mNoModoMetronomoNadaFaz", {Tecla{Qt::Key_M}}, Estado::parado, 135, q44},
        Caso{"tapBatidoComEspacoTocaDepoisDeM",
             {Tecla{Qt::Key_T}, Tecla{Qt::Key_Space}, Pausa{500}, Tecla{Qt::Key_Space}, Pausa{500},
              Tecla{Qt::Key_Space}, Pausa{500}, Tecla{Qt::Key_Space}, Tecla{Qt::Key_T}, Tecla{Qt::Key_M},
              Tecla{Qt::Key_Space}},
             Estado::tocando, 120, q44, {}, 4}),
    [](const auto& info) { return std::string(info.param.nome); });

// The focused control would normally use the arrows itself; here they must reach the panel's
// shortcuts instead.
TEST_F(Teclado, teclasValemComOFocoEmQualquerControle)
{
    // Up on the signature list is the tempo's, not the list's.
    controle("comboCompassoMetronomo")->setFocus(Qt::TabFocusReason);
    pressionar(Qt::Key_Up);
    EXPECT_EQ(visor(), QStringLiteral("136"));
    EXPECT_EQ(compasso(), q44);
    // The knob is a slider to screen readers, yet Right moves the signature list, from 4/4 to the
    // next entry, 6/4.
    controle("btnMetronomoBMP")->setFocus(Qt::TabFocusReason);
    pressionar(Qt::Key_Right);
    EXPECT_EQ(compasso(), QStringLiteral("6/4"));
}

TEST_F(Teclado, tabPercorreOsControlesEmOrdemDeLeituraComAMarca)
{
    // The beat row's marks of the bar's four beats; the eight of longer bars are hidden.
    const QStringList esperados = {"btnMenosTempo",       "btnMaisTempo",          "btnMetronomoBMP",
                                   "OrvelButton3Dclose",  "OrvelButton3Dminimize", "btnMetronomoRepertorio",
                                   "btnMetronomoSelecionar",
                                   "btnMetronomoSelecionarTAP", "btnMetronomoIniciar", "comboCompassoMetronomo",
                                   "marcaBatida1",        "marcaBatida2",          "marcaBatida3",
                                   "marcaBatida4",        "comboSubdivisaoMetronomo", "comboKitMetronomo",
                                   "sliderVolumeMetronomo", "btnMetronomoSons", "btnMetronomoPratica"};
    auto* marca = janela->findChild<QFocusFrame*>();
    ASSERT_NE(marca, nullptr);
    // A mouse user sees no mark; the first Tab shows it.
    EXPECT_FALSE(marca->isVisible());
    // Focus starts on the last expected control, so the first Tab wraps to the first one and the
    // loop ends where it began.
    controle("btnMetronomoPratica")->setFocus(Qt::TabFocusReason);
    QStringList visitados;
    for (int vez = 0; vez < esperados.size(); ++vez) {
        pressionar(Qt::Key_Tab);
        QWidget* focado = QApplication::focusWidget();
        // Fatal, because the pointer is used right below.
        ASSERT_NE(focado, nullptr);
        visitados << focado->objectName();
        EXPECT_TRUE(marca->isVisible()) << focado->objectName().toStdString();
        // The control's corner is mapped to window coordinates before being compared with the
        // mark's rectangle, which must enclose the whole control.
        EXPECT_TRUE(marca->geometry().contains(QRect(focado->mapTo(janela.get(), QPoint()), focado->size())))
            << focado->objectName().toStdString();
    }
    EXPECT_EQ(visitados, esperados);
    // Round again; the banner strip is never visited.
    pressionar(Qt::Key_Tab);
    // With the Backtab below, this shows that the ring closes in both directions.
    EXPECT_EQ(QApplication::focusWidget(), controle("btnMenosTempo"));
    pressionar(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), controle("btnMetronomoPratica"));
    // The mark hides at a mouse press and comes back with Tab.
    QTest::mousePress(controle("imgBackGround"), Qt::RightButton, {}, {40, 170});
    EXPECT_FALSE(marca->isVisible());
}

TEST_F(Teclado, enterApertaAChaveFocadaEOFocoPassaParaQuemTomaOLugar)
{
    controle("btnMetronomoIniciar")->setFocus(Qt::TabFocusReason);
    pressionar(Qt::Key_Return);
    EXPECT_EQ(estado(), Estado::tocando);
    // Start gives way to Stop, and focus must follow, or the next Enter would not stop the
    // metronome.
    EXPECT_EQ(QApplication::focusWidget(), controle("btnMetronomoParar"));
    // Lets the metronome really sound before it is stopped.
    esperarCliques(2);
    pressionar(Qt::Key_Enter);
    EXPECT_EQ(estado(), Estado::parado);
    EXPECT_EQ(QApplication::focusWidget(), controle("btnMetronomoIniciar"));
    // The key of the current mode lies under its picture: Enter there does nothing.
    controle("btnMetronomoSelecionar")->setFocus(Qt::TabFocusReason);
    pressionar(Qt::Key_Return);
    EXPECT_EQ(estado(), Estado::parado);
    controle("btnMetronomoSelecionarTAP")->setFocus(Qt::TabFocusReason);
    pressionar(Qt::Key_Return);
    EXPECT_EQ(estado(), Estado::modoTap);
    EXPECT_TRUE(silencioso(600));
}

TEST_F(Teclado, rodaSobreOBotaoUmPorEntalheDentroDoGiro)
{
    auto* botao = controle<ImagemGiratoria>("btnMetronomoBMP");
    // Angles are in Qt's eighths of a degree, 120 to a notch. sendEvent delivers at once, so the
    // event can live on the stack and the display can be read right after.
    const auto girar = [&](int angulo) {
        QWheelEvent roda(QPointF(38, 38), QPointF(botao->mapToGlobal(QPoint(38, 38))), QPoint(), QPoint(0, angulo),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(botao, &roda);
    };
    // Two notches in one event: 135 becomes 137.
    girar(240);
    EXPECT_EQ(visor(), QStringLiteral("137"));
    // Half notches add up to whole ones.
    girar(-60);
    EXPECT_EQ(visor(), QStringLiteral("137"));
    girar(-60);
    EXPECT_EQ(visor(), QStringLiteral("136"));
    // From 136, eleven PageUps are held at 240. The wheel's next notch must leave it there, unlike
    // the Up key, which passes it.
    for (int vez = 0; vez < 11; ++vez)
        pressionar(Qt::Key_PageUp);
    girar(120);
    EXPECT_EQ(visor(), QStringLiteral("240"));
    EXPECT_EQ(botao->Angle(), -140);
}

TEST_F(Teclado, escMinimizaECtrlQFechaESalva)
{
    pressionar(Qt::Key_Escape);
    // Minimising goes through the window system and may take a moment, hence the polling.
    EXPECT_TRUE(esperarAte([&] { return janela->isMinimized(); }, 2000));
    janela->showNormal();
    // Keys go to the focused control, so the restored window must be active before the next one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    // Emptied first, so that the language found at the end proves that closing wrote the file.
    pasta.escrever(QStringLiteral("metronomo.ini"), "");
    // The window is closed with the metronome running.
    pressionar(Qt::Key_Space);
    pressionar(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(pasta.ler(QStringLiteral("metronomo.ini")).contains("idioma=English"));
}

TEST_F(Teclado, leitorDeTelaOuveNomesPapeisEValores)
{
    const auto interface = [&](const char* nome) { return QAccessible::queryAccessibleInterface(controle(nome)); };
    struct Esperado {
        const char* controle;
        QAccessible::Role papel;
        QString nome;
    };
    // The table includes Stop and Tap, which are hidden in the starting state but must still have
    // a role and a name.
    for (const Esperado& esperado : std::initializer_list<Esperado>{
             {"btnMetronomoIniciar", QAccessible::PushButton, "Start"},
             {"btnMetronomoParar", QAccessible::PushButton, "Stop"},
             {"btnMetronomoTAPClique", QAccessible::PushButton, "Tap"},
             {"btnMetronomoSelecionar", QAccessible::RadioButton, "Metronome mode"},
             {"btnMetronomoSelecionarTAP", QAccessible::RadioButton, "Tap mode"},
             {"btnMenosTempo", QAccessible::PushButton, "Slower"},
             {"btnMaisTempo", QAccessible::PushButton, "Faster"},
             {"OrvelButton3Dclose", QAccessible::PushButton, "Close"},
             {"OrvelButton3Dminimize", QAccessible::PushButton, "Minimise"},
             {"btnMetronomoBMP", QAccessible::Slider, "Tempo"},
             {"panelMetronomoBPM", QAccessible::StaticText, "135 BPM"},
             {"comboCompassoMetronomo", QAccessible::ComboBox, "4/4"},
             {"panelMetronomoBatida", QAccessible::Indicator, "Beat"},
             {"panelMetronomoCompasso", QAccessible::Indicator, "Bar"},
             {"flash", QAccessible::Graphic, "Advertisement"},
         }) {
        QAccessibleInterface* acessivel = interface(esperado.controle);
        ASSERT_NE(acessivel, nullptr) << esperado.controle;
        EXPECT_EQ(acessivel->role(), esperado.papel) << esperado.controle;
        EXPECT_EQ(acessivel->text(QAccessible::Name), esperado.nome) << esperado.controle;
        // Every one of them is the window's child, in reading order.
        QAccessibleInterface* pai = acessivel->parent();
        ASSERT_NE(pai, nullptr);
        EXPECT_EQ(pai->object(), janela.get()) << esperado.controle;
        // indexOfChild gives -1 for a stranger, so parent and child must agree on the link from
        // both sides.
        EXPECT_GE(pai->indexOfChild(acessivel), 0) << esperado.controle;
    }
    EXPECT_EQ(interface("flash")->childCount(), 0);
    // Screen readers on Linux name a list by its label, and read its value as its name.
    const auto rotulos = interface("comboCompassoMetronomo")->relations(QAccessible::Label);
    ASSERT_EQ(rotulos.size(), 1);
    EXPECT_EQ(rotulos.front().first->text(QAccessible::Name), QStringLiteral("Time signature"));
    EXPECT_EQ(controle("btnMetronomoIniciar")->toolTip(), QStringLiteral("Start (Space)"));
    EXPECT_EQ(controle("btnMaisTempo")->toolTip(), QStringLiteral("Faster (Up, +)"));
    EXPECT_EQ(interface("btnMetronomoSelecionar")->state().checked, true);
    EXPECT_EQ(interface("btnMetronomoSelecionarTAP")->state().checked, false);

    QAccessibleValueInterface* valor = interface("btnMetronomoBMP")->valueInterface();
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->minimumValue().toInt(), 30);
    EXPECT_EQ(valor->maximumValue().toInt(), 240);
    EXPECT_EQ(valor->currentValue().toInt(), 135);
    EXPECT_EQ(interface("btnMetronomoBMP")->text(QAccessible::Value), QStringLiteral("135 BPM"));

    pressionar(Qt::Key_PageUp);
    // Read through the interface obtained before the key press: it must report the current tempo,
    // not a copy.
    EXPECT_EQ(valor->currentValue().toInt(), 145);
    EXPECT_EQ(interface("panelMetronomoBPM")->text(QAccessible::Name), QStringLiteral("145 BPM"));
    // Assistive technology sets the knob within its sweep and presses keys.
    valor->setCurrentValue(300);
    // 300 is beyond the maximum and is held at 240.
    EXPECT_EQ(visor(), QStringLiteral("240"));
    interface("btnMetronomoIniciar")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(estado(), Estado::tocando);
    // Pressing Start put Stop in its place, and the accessible state must say so.
    EXPECT_EQ(interface("btnMetronomoIniciar")->state().invisible, true);
    interface("btnMetronomoSelecionarTAP")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(estado(), Estado::modoTap);
    // The two modes behave as a radio pair: checking one unchecks the other.
    EXPECT_EQ(interface("btnMetronomoSelecionarTAP")->state().checked, true);
    EXPECT_EQ(interface("btnMetronomoSelecionar")->state().checked, false);
}

}  // namespace
