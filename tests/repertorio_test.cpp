// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/BytesMidi.h"
#include "apoio/CaixaGravada.h"
#include "apoio/Esperar.h"
#include "apoio/JanelaComGravador.h"
#include "apoio/JanelaModal.h"
#include "controls/LinhaBatidas.h"
#include "controls/Orvelbutton3d.h"
#include "settings/ArquivoRepertorio.h"
#include "ui/Frepertorio.h"
#include "ui/ProcessadorAbaMetronomo.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Every call goes through getInstancia, so a test that acts here works on the same panel that the
// main window's keys and the setlist window act on. That is why the tests can prepare state with
// direct calls and then check it on the face or in the list.
ProcessadorAbaMetronomo* painel()
{
    return ProcessadorAbaMetronomo::getInstancia();
}

// Finds the button by its object name. click() runs the button's handler before it returns, so a
// modal box opened by the button is already closed when this ends; the answer to that box must be
// registered first. A failed ASSERT leaves only this helper, and the calling test runs on.
void clicar(QWidget* janela, const char* botao)
{
    auto* encontrado = janela->findChild<QPushButton*>(QLatin1String(botao));
    ASSERT_NE(encontrado, nullptr) << botao;
    // Qt ignores click() on a disabled button, so without this check the failure would show up
    // later, in a less telling place.
    ASSERT_TRUE(encontrado->isEnabled()) << botao;
    encontrado->click();
}

// A button's key, pressed on a control of its window. The button clicks as
// a key does, a moment later (animateClick), once it is no longer shown down.
void teclarAtalho(QWidget* alvo, const char* botao, Qt::Key tecla, Qt::KeyboardModifiers modificadores = {})
{
    auto* encontrado = alvo->window()->findChild<QPushButton*>(QLatin1String(botao));
    ASSERT_NE(encontrado, nullptr) << botao;
    // Keys reach the active window, which a box closing leaves to the platform.
    alvo->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(alvo->window()));
    QTest::keyClick(alvo, tecla, modificadores);
    // The key only starts the animated click. The button stays down until the click fires, so
    // returning earlier would let a test read the list before the handler has run.
    ASSERT_TRUE(esperarAte([encontrado] { return !encontrado->isDown(); }, 5000)) << botao;
}

// Answers the next box that asks a name; depois readies the answer of the
// window that comes next.
void responderNome(const QString& nome, const std::function<void()>& depois = {})
{
    // Both values are captured by copy because the box opens after this function has returned.
    quandoAbrirJanelaModal([nome, depois](QWidget* janela) {
        auto* caixa = qobject_cast<QInputDialog*>(janela);
        ASSERT_NE(caixa, nullptr) << janela->metaObject()->className();
        caixa->setTextValue(nome);
        // This has to run before accept(): accepting lets the code behind the box go on to its
        // next window, whose answer must be waiting by then.
        if (depois)
            depois();
        caixa->accept();
    });
}

// Clicks the answer of the next question, and keeps its text.
void responderPergunta(const QString& resposta, QString* pergunta = nullptr)
{
    // The text goes out through a pointer, so the caller's string must still exist when the
    // question opens; null leaves the text unread.
    quandoAbrirJanelaModal([resposta, pergunta](QWidget* janela) {
        auto* caixa = qobject_cast<QMessageBox*>(janela);
        ASSERT_NE(caixa, nullptr) << janela->metaObject()->className();
        if (pergunta)
            *pergunta = caixa->text();
        // Answers are matched by the exact caption shown, such as "Keep both", not by the button's
        // role.
        for (QAbstractButton* botao : caixa->buttons()) {
            if (botao->text() == resposta) {
                botao->click();
                return;
            }
        }
        ADD_FAILURE() << "no answer " << resposta.toStdString() << " to " << caixa->text().toStdString();
        // Closing the box ends its modal loop, so a missing answer gives a failed test instead of
        // one that hangs.
        caixa->reject();
    });
}

// The path typed into the file window as a user would, and accepted
// (selectFile keeps the name the window proposed).
void escolherArquivo(QWidget* janela, const QString& caminho)
{
    auto* arquivos = qobject_cast<QFileDialog*>(janela);
    ASSERT_NE(arquivos, nullptr) << janela->metaObject()->className();
    // This line edit belongs to Qt's own file dialog; a native platform dialog would not have it,
    // and the helper would stop here.
    auto* nome = arquivos->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nome, nullptr);
    nome->setText(caminho);
    // QFileDialog declares accept() protected while QDialog has it public. The call is virtual, so
    // the cast still reaches the file dialog's own handling of the typed path.
    static_cast<QDialog*>(arquivos)->accept();
}

// Only registers the answer, so it must be called before the click that opens the file window.
void responderArquivo(const QString& caminho)
{
    quandoAbrirJanelaModal([caminho](QWidget* janela) { escolherArquivo(janela, caminho); });
}

// The setlist with the main window, its keys and its window, heard through the recorder.
class Repertorio : public JanelaComGravador {
protected:
    // These getters read the widgets and not the panel's data, so a check on them also proves that
    // the face followed the change.
    QString presetNaFace() const { return janela->lblMetronomoRepertorio->text(); }
    QString compasso() const { return janela->comboCompassoMetronomo->currentText(); }
    // One character for each beat: "X" is strong, "o" soft and "." silent, so "Xo." is a bar of
    // three beats with the last one silent.
    QString acentos() const { return janela->linhaBatidas->acentos().texto(); }
    QString kit() const { return janela->comboKitMetronomo->currentText(); }
    QString bpm() const { return janela->lblMetronomoBPM->text(); }

    // The window as L opens it, but left open for the test to use.
    std::unique_ptr<TformRepertorio> abrir()
    {
        // The main window is the Qt parent, but the returned pointer owns the window. Destroying
        // it first takes it off its parent's list of children, so it is not deleted twice. show()
        // does not block, which lets the test go on while the window is open.
        auto aberta = std::make_unique<TformRepertorio>(janela.get());
        aberta->show();
        return aberta;
    }

    // Takes a plain QWidget so that it also serves the window handed to a modal handler.
    static QTreeWidget* lista(QWidget* aberta) { return aberta->findChild<QTreeWidget*>(QStringLiteral("listaPresets")); }

    // Counts from 0, and gives -1 when no row is current.
    static int linha(QTreeWidget* presets) { return presets->indexOfTopLevelItem(presets->currentItem()); }

    static QStringList itens(QWidget* aberta)
    {
        QStringList textos;
        for (int linha = 0; linha < lista(aberta)->topLevelItemCount(); ++linha)
            textos << lista(aberta)->topLevelItem(linha)->text(0);
        return textos;
    }

    // The answer is registered before the click because the click does not return until the name
    // box, and whatever depois prepared for, has closed.
    void salvarComo(QWidget* aberta, const QString& nome, const std::function<void()>& depois = {})
    {
        responderNome(nome, depois);
        clicar(aberta, "btnSalvar");
    }

    // Presets of these names at these tempos, saved as the panel's paths save them.
    void salvarPresets(const std::vector<std::pair<const char*, int>>& presets)
    {
        // Each save makes that preset the current one, so afterwards the last name is on the face
        // and its tempo is still set. Saving through the panel asks no question about a name
        // already in use; that question comes from the window.
        for (const auto& [nome, tempo] : presets) {
            painel()->setTempo(tempo);
            painel()->salvarPreset(QLatin1String(nome));
        }
    }

    QJsonObject arquivoEstado() const
    {
        // A file that does not parse gives an empty object, so a lookup in it returns an empty
        // value and the comparison fails cleanly.
        return QJsonDocument::fromJson(pasta.ler(QStringLiteral("metronomo.json"))).object();
    }
};

// Saved from the window, the face changed, and recalled: the face shows it
// back and the recorder hears it.
TEST_F(Repertorio, salvarMudarERecuperar)
{
    EXPECT_EQ(presetNaFace(), QString());
    painel()->setTempo(240);
    // Key 2 picks 3/4, which is why the accents checked below have three characters.
    pressionar(Qt::Key_2);
    // Beat 2 soft, beat 3 silent.
    painel()->alternarAcento(1);
    // The index counts from 0 and each call moves the beat one step, strong to soft to silent: one
    // call for beat 2, two for beat 3.
    painel()->alternarAcento(2);
    painel()->alternarAcento(2);
    pressionar(Qt::Key_K);
    ASSERT_EQ(acentos(), QStringLiteral("Xo."));
    ASSERT_EQ(kit(), QStringLiteral("Wood blocks"));
    {
        // The inner block destroys this window before the face is changed and a second window is
        // opened.
        const auto aberta = abrir();
        EXPECT_TRUE(aberta->findChild<QLabel*>(QStringLiteral("lblVazia"))->isVisible());
        salvarComo(aberta.get(), QStringLiteral("  Warm-up "));
        EXPECT_EQ(itens(aberta.get()), QStringList{"Warm-up"}) << "the name is trimmed";
        EXPECT_TRUE(lista(aberta.get())->topLevelItem(0)->font(0).bold()) << "the current preset is bold";
        EXPECT_FALSE(aberta->findChild<QLabel*>(QStringLiteral("lblVazia"))->isVisible());
    }
    EXPECT_EQ(presetNaFace(), QStringLiteral("Warm-up"));

    // Tempo, meter and kit all move away from what was saved, so the checks after the recall
    // cannot pass by leftover values.
    painel()->setTempo(120);
    pressionar(Qt::Key_3);
    pressionar(Qt::Key_K);
    ASSERT_EQ(kit(), QStringLiteral("Claves"));
    EXPECT_EQ(presetNaFace(), QStringLiteral("Warm-up")) << "a change keeps the preset it started from";

    {
        const auto aberta = abrir();
        lista(aberta.get())->setCurrentItem(lista(aberta.get())->topLevelItem(0));
        lista(aberta.get())->setFocus();
        QTest::keyClick(lista(aberta.get()), Qt::Key_Return);
    }
    EXPECT_EQ(bpm(), QStringLiteral("240"));
    EXPECT_EQ(compasso(), QStringLiteral("3/4"));
    EXPECT_EQ(acentos(), QStringLiteral("Xo."));
    EXPECT_EQ(kit(), QStringLiteral("Wood blocks"));
    // After Start beat 2 sounds first, soft; beat 3 is silent; beat 1 strong.
    const std::vector<BytesMidi> ouvidas = tocar(6);
    // In the wood block kit 76 is the strong beat and 77 the soft one. The silent beat sends no
    // note, so each bar gives 77 then 76, and six messages cover three bars.
    EXPECT_EQ(notas(ouvidas), (std::vector<int>{77, 76, 77, 76, 77, 76}));
    // Byte 2 of a note message is the velocity: the first note, beat 2, must be softer than the
    // second, beat 1.
    EXPECT_LT(ouvidas.at(0).at(2), ouvidas.at(1).at(2));
    // The state file remembers which preset it was.
    painel()->salvarEstado();
    EXPECT_EQ(arquivoEstado().value(QStringLiteral("preset")).toString(), QStringLiteral("Warm-up"));
}

TEST_F(Repertorio, salvarComONomeDeOutroPerguntaAntesDeSubstituir)
{
    salvarPresets({{"A", 100}, {"B", 110}});
    painel()->setTempo(150);
    const auto aberta = abrir();
    QString pergunta;
    // Two boxes follow each other, the name and then the question. The question's answer is
    // registered while the name box is still open, and the captured references stay valid because
    // salvarComo returns after both have closed.
    salvarComo(aberta.get(), QStringLiteral("A"), [&] { responderPergunta(QStringLiteral("Cancel"), &pergunta); });
    EXPECT_EQ(pergunta,
              QStringLiteral("A preset called \"A\" is in the setlist already. Replace it with the settings as they are now?"));
    // Cancel keeps the tempo of 100 although the panel is at 150; Replace then stores 150 in the
    // same place, without adding a row.
    EXPECT_EQ(painel()->getRepertorio().presets().at(0).estado.tempo, 100);
    salvarComo(aberta.get(), QStringLiteral("A"), [] { responderPergunta(QStringLiteral("Replace")); });
    EXPECT_EQ(painel()->getRepertorio().presets().at(0).estado.tempo, 150);
    EXPECT_EQ(itens(aberta.get()), (QStringList{"A", "B"}));
    EXPECT_EQ(presetNaFace(), QStringLiteral("A"));
}

// A name refused is asked again, with what was typed.
TEST_F(Repertorio, nomeRecusadoEPedidoDeNovo)
{
    const CaixaGravada caixas;
    const auto aberta = abrir();
    QStringList oferecidos;
    // Builds a chain of answers: seguinte registers the answer to the next box just before this
    // one is accepted. nome and seguinte are copied because the handler outlives this call, while
    // oferecidos is shared to collect what each box offered.
    const auto responder = [&](const QString& nome, const auto& seguinte) -> void {
        quandoAbrirJanelaModal([&, nome, seguinte](QWidget* janela) {
            auto* caixa = qobject_cast<QInputDialog*>(janela);
            ASSERT_NE(caixa, nullptr);
            oferecidos << caixa->textValue();
            caixa->setTextValue(nome);
            seguinte();
            caixa->accept();
        });
    };
    // 65 characters is one more than the limit of 64, the shortest length refused. The tab then
    // breaks the rule on control characters, and "Fine" ends the chain.
    responder(QString(65, u'x'), [&] {
        responder(QStringLiteral("a\tb"), [&] { responder(QStringLiteral("Fine"), [] {}); });
    });
    clicar(aberta.get(), "btnSalvar");
    EXPECT_EQ(oferecidos, (QStringList{QString(), QString(65, u'x'), QStringLiteral("a\tb")}));
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas.at(0).texto, QStringLiteral("A preset's name may have at most 64 characters."));
    EXPECT_EQ(caixas.caixas.at(1).texto,
              QStringLiteral("A preset's name may not hold control characters or line breaks."));
    EXPECT_EQ(itens(aberta.get()), QStringList{"Fine"});
}

// Comma and period step through the list, nothing past its ends; with none
// current, period takes the first and comma the last.
TEST_F(Repertorio, virgulaEPontoPassamPelosPresets)
{
    pressionar(Qt::Key_Period);
    EXPECT_EQ(presetNaFace(), QString()) << "an empty setlist";
    salvarPresets({{"A", 60}, {"B", 70}, {"C", 80}});
    ASSERT_EQ(presetNaFace(), QStringLiteral("C"));
    // C was saved at 80, so a tempo of 200 shows whether a key recalls it again.
    painel()->setTempo(200);
    QStringList vistos;
    for (const Qt::Key tecla : {Qt::Key_Period, Qt::Key_Comma, Qt::Key_Comma, Qt::Key_Comma, Qt::Key_Period,
                                Qt::Key_Period}) {
        pressionar(tecla);
        vistos << presetNaFace() + u' ' + bpm();
    }
    // Period at the end leaves "C 200", not "C 80", so the last preset is not even reloaded. Three
    // commas go to B, to A, and stay at A; two periods go back through B to C, now at its saved
    // 80.
    EXPECT_EQ(vistos, (QStringList{"C 200", "B 70", "A 60", "A 60", "B 70", "C 80"}));
    // Index 2 is the current preset, and deleting it leaves none current. Comma then takes the
    // last one left, B; the same is repeated with B at index 1, and period takes the first, A.
    painel()->excluirPreset(2);
    ASSERT_EQ(presetNaFace(), QString());
    pressionar(Qt::Key_Comma);
    EXPECT_EQ(presetNaFace() + u' ' + bpm(), QStringLiteral("B 70"));
    painel()->excluirPreset(1);
    pressionar(Qt::Key_Period);
    EXPECT_EQ(presetNaFace() + u' ' + bpm(), QStringLiteral("A 60"));
}

// A preset recalled while playing sounds from the next beat not yet sounded:
// the wood blocks take over from the drums, no beat lost or doubled.
using RepertorioTocando = Repertorio;

TEST_F(RepertorioTocando, recuperadoSoaDaProximaBatida)
{
    // 240 beats a minute is one every 0.25 s, the spacing checked at the end.
    painel()->setTempo(240);
    pressionar(Qt::Key_K);
    painel()->salvarPreset(QStringLiteral("Blocks"));
    // The first K went from Drums to Wood blocks. Four more pass Claves, Side stick and Cowbell
    // and wrap round to Drums.
    for (int vez = 0; vez < 4; ++vez)
        pressionar(Qt::Key_K);
    ASSERT_EQ(kit(), QStringLiteral("Drums"));
    // Saved second, so it is the current preset and one comma goes back to "Blocks".
    painel()->salvarPreset(QStringLiteral("Drums"));
    // Drops what was recorded before, so the clicks grouped below come from this run alone.
    gravador->limpar();
    pressionar(Qt::Key_Space);
    ASSERT_TRUE(gravador->esperarMensagens(4, 5000));
    pressionar(Qt::Key_Comma);
    EXPECT_EQ(kit(), QStringLiteral("Wood blocks"));
    // The size is read at this moment, so the wait is for six more messages after the recall,
    // however many came before it.
    ASSERT_TRUE(gravador->esperarMensagens(gravador->mensagens().size() + 6, 5000));
    pressionar(Qt::Key_Space);
    // One click is the notes of one moment.
    std::vector<std::pair<double, std::vector<int>>> cliques;
    for (const MensagemGravada& mensagem : gravador->mensagens()) {
        // Notes within 5 ms of a click's first note belong to it. That is far below the 250 ms
        // between beats, so two beats cannot merge.
        if (cliques.empty() || mensagem.segundos - cliques.back().first > 0.005)
            cliques.push_back({mensagem.segundos, {}});
        cliques.back().second.push_back(mensagem.bytes.at(1));
    }
    const auto deBlocos = [](const std::vector<int>& notas) {
        return std::all_of(notas.begin(), notas.end(), [](int nota) { return nota == 76 || nota == 77; });
    };
    const auto primeiroDeBlocos
        = std::find_if(cliques.begin(), cliques.end(), [&](const auto& clique) { return deBlocos(clique.second); });
    ASSERT_NE(primeiroDeBlocos, cliques.end());
    // At least three clicks with another sound must come first, which proves that the drums were
    // playing before the switch.
    EXPECT_GE(primeiroDeBlocos - cliques.begin(), 3);
    for (auto clique = primeiroDeBlocos; clique != cliques.end(); ++clique)
        EXPECT_TRUE(deBlocos(clique->second)) << "a drum after the blocks began, at " << clique->first;
    // A lost beat would show as a gap near 0.5 s and a doubled one as a gap near 0; both fall
    // outside 0.25 ± 0.03.
    for (std::size_t i = 1; i < cliques.size(); ++i)
        EXPECT_NEAR(cliques[i].first - cliques[i - 1].first, 0.25, 0.03) << "between clicks " << i - 1 << " and " << i;
}

TEST_F(Repertorio, renomearExcluirEOrdenarNaJanela)
{
    salvarPresets({{"Intro", 60}, {"Verse", 70}, {"Chorus", 80}});
    ASSERT_EQ(presetNaFace(), QStringLiteral("Chorus"));
    const auto aberta = abrir();
    QTreeWidget* presets = lista(aberta.get());
    EXPECT_EQ(linha(presets), 2) << "the current one is chosen as the window opens";

    responderNome(QStringLiteral("Refrain"));
    clicar(aberta.get(), "btnRenomear");
    EXPECT_EQ(itens(aberta.get()), (QStringList{"Intro", "Verse", "Refrain"}));
    EXPECT_EQ(presetNaFace(), QStringLiteral("Refrain")) << "the current preset renamed";

    // A name of another preset is refused, and the one typed is offered again.
    {
        const CaixaGravada caixas;
        quandoAbrirJanelaModal([](QWidget* janela) {
            auto* caixa = static_cast<QInputDialog*>(janela);
            caixa->setTextValue(QStringLiteral("Intro"));
            // The refusal brings the name box back, so its answer is registered before the first
            // is accepted. Rejecting it ends the asking and leaves "Refrain" as it was.
            quandoAbrirJanelaModal([](QWidget* outra) { static_cast<QInputDialog*>(outra)->reject(); });
            caixa->accept();
        });
        clicar(aberta.get(), "btnRenomear");
        ASSERT_EQ(caixas.caixas.size(), 1u);
        EXPECT_EQ(caixas.caixas.at(0).texto, QStringLiteral("Another preset is called \"Intro\" already."));
    }

    // Up, by its key; Down at the last place cannot be pressed.
    teclarAtalho(presets, "btnSubir", Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(itens(aberta.get()), (QStringList{"Intro", "Refrain", "Verse"}));
    // The selection moves with the preset, from row 2 to row 1, so the next click on Up moves the
    // same one.
    EXPECT_EQ(linha(presets), 1);
    clicar(aberta.get(), "btnSubir");
    EXPECT_EQ(itens(aberta.get()), (QStringList{"Refrain", "Intro", "Verse"}));
    EXPECT_FALSE(aberta->findChild<QPushButton*>(QStringLiteral("btnSubir"))->isEnabled());
    // Two steps take "Refrain" from row 0 to row 2, the last, where Down is disabled just as Up
    // was at the top.
    clicar(aberta.get(), "btnDescer");
    clicar(aberta.get(), "btnDescer");
    EXPECT_EQ(itens(aberta.get()), (QStringList{"Intro", "Verse", "Refrain"}));
    EXPECT_FALSE(aberta->findChild<QPushButton*>(QStringLiteral("btnDescer"))->isEnabled());

    // Delete asks first; Cancel keeps it.
    QString pergunta;
    responderPergunta(QStringLiteral("Cancel"), &pergunta);
    teclarAtalho(presets, "btnExcluir", Qt::Key_Delete);
    EXPECT_EQ(pergunta, QStringLiteral("Delete the preset \"Refrain\" from the setlist?"));
    EXPECT_EQ(itens(aberta.get()).size(), 3);
    responderPergunta(QStringLiteral("Delete"));
    clicar(aberta.get(), "btnExcluir");
    EXPECT_EQ(itens(aberta.get()), (QStringList{"Intro", "Verse"}));
    EXPECT_EQ(presetNaFace(), QString()) << "the current preset deleted";
    // With the last row gone, the selection falls on the new last row, so the buttons still have a
    // preset to act on.
    EXPECT_EQ(linha(presets), 1);
    // Reading the file back shows that the renames, moves and deletion reached the disk and not
    // only the list in memory.
    EXPECT_EQ(arquivoRepertorio::ler(painel()->getRepertorio().getCaminho()).presets, painel()->getRepertorio().presets());
    EXPECT_EQ(painel()->getRepertorio().getCaminho(), pasta.caminho(QStringLiteral("metronomo-setlist.json")));

    // Double-click recalls.
    const QRect area = presets->visualItemRect(presets->topLevelItem(0));
    // A double click's first press and release come before it, as the platform sends them.
    QTest::mouseClick(presets->viewport(), Qt::LeftButton, {}, area.center());
    // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and not to
    // the tree itself.
    QTest::mouseDClick(presets->viewport(), Qt::LeftButton, {}, area.center());
    EXPECT_EQ(presetNaFace(), QStringLiteral("Intro"));
    EXPECT_EQ(bpm(), QStringLiteral("60"));
}

TEST_F(Repertorio, teclaLAbreAJanelaEEscFecha)
{
    salvarPresets({{"A", 60}});
    bool aberta = false;
    QString dica;
    // Capturing locals by reference works because the key press below returns only after the modal
    // window has closed.
    quandoAbrirJanelaModal([&](QWidget* janelaAberta) {
        aberta = qobject_cast<TformRepertorio*>(janelaAberta) != nullptr;
        EXPECT_EQ(itens(janelaAberta), QStringList{"A"});
        dica = janelaAberta->findChild<QPushButton*>(QStringLiteral("btnSalvar"))->toolTip();
        QWidget* foco = QApplication::focusWidget();
        // The key goes to the focused control if it lies in this window, as a real key press
        // would. With the focus elsewhere or nowhere, it goes to the window itself.
        QTest::keyClick(foco && foco->window() == janelaAberta ? foco : janelaAberta, Qt::Key_Escape);
    });
    pressionar(Qt::Key_L);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(dica, QStringLiteral("Save current (Ctrl+S)"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The key on the face opens it too, and its tooltip names the key.
    EXPECT_EQ(janela->btnMetronomoRepertorio->toolTip(), QStringLiteral("Setlist (L)"));
    // Reset so that the second opening has to set it again.
    aberta = false;
    quandoAbrirJanelaModal([&](QWidget* janelaAberta) {
        aberta = qobject_cast<TformRepertorio*>(janelaAberta) != nullptr;
        static_cast<QDialog*>(janelaAberta)->reject();
    });
    QTest::mouseClick(janela->btnMetronomoRepertorio, Qt::LeftButton);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Repertorio, exportarEImportarPelaJanela)
{
    salvarPresets({{"Intro", 60}, {"Verse", 70}});
    const QString exportado = pasta.caminho(QStringLiteral("show.json"));
    const auto aberta = abrir();
    responderArquivo(exportado);
    clicar(aberta.get(), "btnExportar");
    ASSERT_EQ(arquivoRepertorio::ler(exportado).presets, painel()->getRepertorio().presets());

    // Names the list has not any more come back without a question.
    painel()->excluirPreset(1);
    // The list is now just "Opening", so neither name in the exported file is in use. Both presets
    // are added after it, in the order of the file.
    painel()->renomearPreset(0, QStringLiteral("Opening"));
    const CaixaGravada caixas;
    responderArquivo(exportado);
    clicar(aberta.get(), "btnImportar");
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_EQ(itens(aberta.get()), (QStringList{"Opening", "Intro", "Verse"}));
    // The imported preset brings its settings along, not only its name.
    EXPECT_EQ(painel()->getRepertorio().presets().at(2).estado.tempo, 70);
    EXPECT_EQ(arquivoRepertorio::ler(painel()->getRepertorio().getCaminho()).presets,
              painel()->getRepertorio().presets());
}

// A damaged file imported: the box names what is wrong, and the list stays.
TEST_F(Repertorio, importarArquivoDanificadoDizOndeENadaMuda)
{
    salvarPresets({{"Intro", 60}});
    // Kept as raw bytes, so even a rewrite with the same content in another layout would be
    // noticed at the end.
    const QByteArray antes = pasta.ler(QStringLiteral("metronomo-setlist.json"));
    // A tempo of 300 is over the upper limit of 240. The message counts presets from 1 and adds
    // the name, so the user can find the entry.
    const QString recebido = pasta.escrever(QStringLiteral("recebido.json"),
                                            "{\"presets\": [\n  {\"name\": \"Warm-up\", \"tempo\": 300}\n]}");
    const auto aberta = abrir();
    const CaixaGravada caixas;
    responderArquivo(recebido);
    clicar(aberta.get(), "btnImportar");
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas.at(0).texto,
              recebido
                  + QStringLiteral(" could not be imported: preset 1 (\"Warm-up\"), \"tempo\": must be an integer from "
                                   "30 to 240. The setlist is as it was."));
    EXPECT_EQ(itens(aberta.get()), QStringList{"Intro"});
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo-setlist.json")), antes);
}

// Each answer to a preset imported under a name the list has.
struct Resposta {
    // Becomes the last part of the test's name, where gtest allows only letters, digits and
    // underscores.
    const char* nome;
    // The caption of the button to click, compared exactly by responderPergunta.
    const char* botao;
    QStringList nomes;
    // Tells which "Intro" is first in the list afterwards: 60 is the imported one, 90 the one
    // already there.
    int tempoDeIntro;
};

class ImportacaoNaJanela : public Repertorio, public ::testing::WithParamInterface<Resposta> {};

TEST_P(ImportacaoNaJanela, perguntaPorNomeRepetido)
{
    salvarPresets({{"Intro", 60}, {"Verse", 70}});
    const QString exportado = pasta.caminho(QStringLiteral("show.json"));
    painel()->exportarPresets(exportado);
    // With "Verse" gone from the list, only "Intro" clashes, so a single question is expected and
    // "Verse" comes back in all three cases.
    painel()->excluirPreset(1);
    painel()->setTempo(90);
    // Saves over "Intro" at 90 while the exported file keeps it at 60; the two tempos tell the
    // presets apart.
    painel()->salvarPreset(QStringLiteral("Intro"));
    const auto aberta = abrir();
    QString pergunta;
    // The question follows as soon as the file is accepted, so its answer is registered from
    // inside the file window's handler.
    quandoAbrirJanelaModal([&](QWidget* janelaArquivo) {
        responderPergunta(QLatin1String(GetParam().botao), &pergunta);
        escolherArquivo(janelaArquivo, exportado);
    });
    clicar(aberta.get(), "btnImportar");
    EXPECT_EQ(pergunta, QStringLiteral("The setlist has a preset called \"Intro\" already. Replace it with the "
                                       "imported one, keep both (the imported one with a number after its name), or "
                                       "skip the imported one?"));
    EXPECT_EQ(itens(aberta.get()), GetParam().nomes);
    EXPECT_EQ(painel()->getRepertorio().presets().at(0).estado.tempo, GetParam().tempoDeIntro);
    EXPECT_EQ(arquivoRepertorio::ler(painel()->getRepertorio().getCaminho()).presets, painel()->getRepertorio().presets());
    EXPECT_EQ(presetNaFace(), QStringLiteral("Intro"));
}

// "Keep both" puts the numbered copy right after the original, ahead of the imported "Verse", and
// leaves the original's tempo of 90.
INSTANTIATE_TEST_SUITE_P(Respostas, ImportacaoNaJanela,
                         ::testing::Values(Resposta{"substituir", "Replace", {"Intro", "Verse"}, 60},
                                           Resposta{"manterAmbos", "Keep both", {"Intro", "Intro (2)", "Verse"}, 90},
                                           Resposta{"pular", "Skip", {"Intro", "Verse"}, 90}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Files there before the window: the current preset comes back on the face,
// and a damaged setlist is told of, kept aside, and not written over.
class RepertorioNaPartida : public Repertorio {
protected:
    // Created with the fixture, before SetUp runs, so a box raised while the main window starts is
    // recorded too.
    std::unique_ptr<CaixaGravada> caixas = std::make_unique<CaixaGravada>();

    void SetUp() override
    {
        // The files must exist before the base SetUp brings up the window, because setlist and
        // state are read at the start.
        prepararArquivos();
        Repertorio::SetUp();
    }

    // Called from SetUp and not from a constructor, so the derived class's override is the one
    // that runs. It may already use pasta.
    virtual void prepararArquivos() = 0;
};

class PresetLembrado : public RepertorioNaPartida {
    void prepararArquivos() override
    {
        Preset lento{QStringLiteral("Slow blues"), {}};
        // The preset holds 66 and the state file 70, so the tempo on the face shows which of the
        // two was used.
        lento.estado.tempo = 66;
        ASSERT_TRUE(arquivoRepertorio::gravar(pasta.caminho(QStringLiteral("metronomo-setlist.json")), {lento}));
        pasta.escrever(QStringLiteral("metronomo.json"), "{\"tempo\": 70, \"preset\": \"Slow blues\"}");
    }
};

TEST_F(PresetLembrado, voltaNaFace)
{
    EXPECT_EQ(presetNaFace(), QStringLiteral("Slow blues"));
    EXPECT_EQ(bpm(), QStringLiteral("70")) << "the settings as they were, not the preset's";
    EXPECT_TRUE(caixas->caixas.empty());
    // The interface is fetched once and asked again after the deletion, so its name has to follow
    // the current preset.
    QAccessibleInterface* leitor = QAccessible::queryAccessibleInterface(janela->panelMetronomoRepertorio);
    ASSERT_NE(leitor, nullptr);
    EXPECT_EQ(leitor->text(QAccessible::Name), QStringLiteral("Preset Slow blues"));
    EXPECT_EQ(leitor->text(QAccessible::Description), QStringLiteral("Current preset"));
    painel()->excluirPreset(0);
    EXPECT_EQ(leitor->text(QAccessible::Name), QStringLiteral("No preset"));
}

class PresetEsquecido : public RepertorioNaPartida {
    // Writes only a state file, so the preset it names is in no setlist.
    void prepararArquivos() override
    {
        pasta.escrever(QStringLiteral("metronomo.json"), "{\"tempo\": 70, \"preset\": \"Gone\"}");
    }
};

TEST_F(PresetEsquecido, quemNaoEstaNaListaNaoEOAtual)
{
    EXPECT_EQ(presetNaFace(), QString());
    EXPECT_EQ(painel()->getPreset(), QString());
}

class RepertorioDanificado : public RepertorioNaPartida {
protected:
    // The first preset is accepted with only a name; the second has a number where a kit's name
    // belongs. One bad entry rejects the whole file, so "A" is not loaded either.
    const QByteArray danificado = "{\"presets\": [\n  {\"name\": \"A\"},\n  {\"name\": \"B\", \"kit\": 3}\n]}";

    void prepararArquivos() override { pasta.escrever(QStringLiteral("metronomo-setlist.json"), danificado); }
};

TEST_F(RepertorioDanificado, avisaGuardaEComecaVazio)
{
    const QString caminho = pasta.caminho(QStringLiteral("metronomo-setlist.json"));
    ASSERT_EQ(caixas->caixas.size(), 1u);
    EXPECT_EQ(caixas->caixas.at(0).texto,
              QStringLiteral("The setlist file %1 could not be read: preset 2 (\"B\"), \"kit\": must be one of Drums, "
                             "Wood blocks, Claves, Side stick, Cowbell. It was kept as %1.damaged, and the setlist "
                             "starts empty.")
                  .arg(caminho));
    EXPECT_TRUE(painel()->getRepertorio().presets().isEmpty());
    // The copy kept aside must match the damaged file byte for byte.
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo-setlist.json.damaged")), danificado);
    // Saving writes a new setlist at the usual path with this one preset, and the damaged copy
    // beside it stays untouched.
    painel()->salvarPreset(QStringLiteral("New"));
    EXPECT_EQ(arquivoRepertorio::ler(caminho).presets.size(), 1);
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo-setlist.json.damaged")), danificado);
}

}  // namespace
