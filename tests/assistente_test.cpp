// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/AmbienteJack.h"
#include "apoio/BytesMidi.h"
#include "apoio/IdiomaTeste.h"
#include "apoio/JanelaModal.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/SemServidorSom.h"
#include "apoio/TextosAssistente.h"
#include "midi/Fassistenteconfiguracaodriver.h"
#include "ui/Fachada.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the driver configuration wizard through its named buttons and labels and checks its
// texts, the buttons it shows and the number it answers. The Assistente fixture sets up the JACK
// environment, the test language, the wizard and the device list, in that order. Each of its tests
// hands executar a script that runs while the modal window is open; texts of passing steps are
// copied into locals there and compared after the window closes. The last test builds its own
// wizard with no sound server within reach.
QPushButton* botaoDe(const QWidget* assistente, const char* nome)
{
    return assistente->findChild<QPushButton*>(QLatin1String(nome));
}

QString rotuloDe(const QWidget* assistente, const char* nome)
{
    // The label is dereferenced at once, so the name must belong to an existing QLabel.
    return assistente->findChild<QLabel*>(QLatin1String(nome))->text();
}

// The buttons shown, by name.
QStringList botoesVisiveis(const QWidget* assistente)
{
    QStringList nomes;
    // isVisible() is true only while the window itself is shown, so this must be called with the
    // wizard open. The result follows the order of this list, not the layout, and expected lists
    // have to use the same order.
    for (const char* nome : {"btnEscutando", "btnNaoEscutando", "btnProsseguir", "btnCancelar", "btnFinalizar"})
        if (botaoDe(assistente, nome)->isVisible())
            nomes << QLatin1String(nome);
    return nomes;
}

// The wizard over the real device list: the built-in synthesizer, then the
// recorder's port on the test's own JACK server.
class Assistente : public AmbienteJack {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<TformAssistenteConfiguracaoDriver> assistente;
    QStringList dispositivos;
    // Index of the recorder in dispositivos; -1 until SetUp finds it.
    int gravadorNaLista = -1;

    void SetUp() override
    {
        AmbienteJack::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so its failure has
        // to be checked here before going on.
        if (HasFatalFailure())
            return;
        ativarIdiomaTeste(pasta, textosAssistente());
        assistente = std::make_unique<TformAssistenteConfiguracaoDriver>();
        dispositivos = Fachada::getInstancia()->getListaDrivers();
        gravadorNaLista = indiceGravador(dispositivos);
        // The tests use this index as a click count and as an expected answer, so a list without
        // the recorder stops them here.
        ASSERT_GE(gravadorNaLista, 0);
    }

    QPushButton* botao(const char* nome) const { return botaoDe(assistente.get(), nome); }
    QString rotulo(const char* nome) const { return rotuloDe(assistente.get(), nome); }
    QStringList visiveis() const { return botoesVisiveis(assistente.get()); }

    // Runs the wizard; acao answers it while it is open.
    int executar(std::function<void()> acao)
    {
        // The callback has to be registered before the wizard runs, since the next call returns
        // only once the window has closed. acao is captured by value.
        quandoAbrirJanelaModal([acao](QWidget*) { acao(); });
        return assistente->executar();
    }

    // Leaves step A of every device before the recorder with Prosseguir, Não.
    void avancarAteGravador()
    {
        // Two clicks for each earlier device. With the recorder at index 1 the loop runs once and
        // leaves the wizard at step A of device 1.
        for (int i = 0; i < gravadorNaLista; ++i) {
            botao("btnProsseguir")->click();
            botao("btnNaoEscutando")->click();
        }
    }
};

TEST_F(Assistente, textosDoPrimeiroPassoEDaPergunta)
{
    QString titulo, explicacao, tituloB;
    QStringList botoesA, botoesB;
    // The script passes from step A to the question of step B and closes there; closing without an
    // answer to the question yields 0.
    const int resposta = executar([&] {
        titulo = rotulo("lblTitulo2");
        explicacao = rotulo("lblExplicacao2");
        botoesA = visiveis();
        botao("btnProsseguir")->click();
        tituloB = rotulo("lblTitulo2");
        botoesB = visiveis();
        assistente->close();
    });
    EXPECT_EQ(assistente->windowTitle(), QStringLiteral("Metronomo - <titulo>"));
    EXPECT_EQ(rotulo("lblTitulo1"), QStringLiteral("<lblTitulo1-A>"));
    EXPECT_EQ(titulo, QStringLiteral("<lblTitulo2-A> 1:"));
    EXPECT_EQ(explicacao, QStringLiteral("<lblExplicacao2-A1> \"") + dispositivos.at(0)
                              + QStringLiteral("\". \n\n<lblExplicacao2-A2>"));
    EXPECT_EQ(botoesA, (QStringList{"btnProsseguir", "btnCancelar"}));
    EXPECT_EQ(tituloB, QStringLiteral("<lblTitulo2-B>"));
    EXPECT_EQ(botoesB, (QStringList{"btnEscutando", "btnNaoEscutando"}));
    EXPECT_EQ(resposta, 0);
}

TEST_F(Assistente, cancelarNoPrimeiroPassoResponde_1)
{
    // Cancelling gives -1, which stays distinct from 0, the index of the first device.
    EXPECT_EQ(executar([&] { botao("btnCancelar")->click(); }), -1);
    EXPECT_FALSE(assistente->isVisible());
}

TEST_F(Assistente, simEntaoFecharRespondeOIndice)
{
    QStringList botoesC;
    QString tituloC;
    const int resposta = executar([&] {
        avancarAteGravador();
        botao("btnProsseguir")->click();
        botao("btnEscutando")->click();
        // Read before closing, because closing resets the buttons for the next showing.
        tituloC = rotulo("lblTitulo2");
        botoesC = visiveis();
        EXPECT_FALSE(botao("btnCancelar")->isEnabled());
        EXPECT_TRUE(botao("btnFinalizar")->isDefault());
        assistente->close();
    });
    // The yes already settled the answer, so closing the window instead of pressing btnFinalizar
    // still returns the device's index.
    EXPECT_EQ(resposta, gravadorNaLista);
    EXPECT_EQ(tituloC, QStringLiteral("<lblTitulo2-C>"));
    EXPECT_EQ(botoesC, (QStringList{"btnCancelar", "btnFinalizar"}));
    // Closing leaves the dialog ready for another showing.
    EXPECT_TRUE(botao("btnCancelar")->isEnabled());
    // isHidden() tells whether the button itself was hidden; isVisible() would be false for any
    // button of a closed window.
    EXPECT_TRUE(botao("btnFinalizar")->isHidden());
}

TEST_F(Assistente, naoNoUltimoDispositivoLevaAoFimComResposta0)
{
    QString tituloD;
    const int resposta = executar([&] {
        // Refuses every device in the list, so the last no has no device left to move to and leads
        // to step D.
        for (int i = 0; i < dispositivos.size(); ++i) {
            botao("btnProsseguir")->click();
            botao("btnNaoEscutando")->click();
        }
        tituloD = rotulo("lblTitulo2");
        botao("btnFinalizar")->click();
    });
    EXPECT_EQ(tituloD, QStringLiteral("<lblTitulo2-D>"));
    EXPECT_EQ(resposta, 0);
}

TEST_F(Assistente, escalaDeTesteChegaAoDispositivo)
{
    executar([&] {
        avancarAteGravador();
        // Drops whatever reached the recorder earlier, so that only the scale started by the next
        // click is compared.
        gravador->limpar();
        botao("btnProsseguir")->click();
        assistente->close();
    });
    // The window is closed right after the click, so the messages are awaited here. 48 is two
    // messages for each of the 24 notes from 0x3C to 0x53.
    ASSERT_TRUE(gravador->esperarMensagens(48, 5000));
    std::vector<BytesMidi> esperadas;
    // 0x91 is note-on for the second MIDI channel. Velocity 0x7F starts the note and velocity 0
    // ends it, so each note must stop before the next one begins.
    for (std::uint8_t nota = 0x3C; nota <= 0x53; ++nota) {
        esperadas.push_back({0x91, nota, 0x7F});
        esperadas.push_back({0x91, nota, 0x00});
    }
    EXPECT_EQ(bytesDe(gravador->mensagens()), esperadas);
    // The recorder stays the configured driver even though the window was closed at the question.
    EXPECT_EQ(Fachada::getInstancia()->getDriverConfigurado(), gravadorNaLista);
}

// With no sound server to reach, the built-in synthesizer (then the only
// device) cannot open: its step says so and why, each driver tried with the
// call that failed, instead of asking about a scale that never sounded.
TEST(AssistenteSemSom, sintetizadorQueNaoAbreDizPorQue)
{
    // Declared first, so it is in place before the wizard is built and, as locals are destroyed in
    // reverse order, outlasts it.
    SemServidorSom semSom;
    PastaTemporaria pasta;
    ativarIdiomaTeste(pasta, textosAssistente());
    TformAssistenteConfiguracaoDriver assistente;
    QString titulo, explicacao, tituloDepois;
    QStringList botoes;
    quandoAbrirJanelaModal([&](QWidget*) {
        botaoDe(&assistente, "btnProsseguir")->click();
        titulo = rotuloDe(&assistente, "lblTitulo2");
        explicacao = rotuloDe(&assistente, "lblExplicacao2");
        botoes = botoesVisiveis(&assistente);
        // Continue goes on to the next device: here there is none.
        botaoDe(&assistente, "btnProsseguir")->click();
        tituloDepois = rotuloDe(&assistente, "lblTitulo2");
        botaoDe(&assistente, "btnFinalizar")->click();
    });
    EXPECT_EQ(assistente.executar(), 0);
    EXPECT_EQ(titulo, QStringLiteral("<lblTitulo2-E>"));
    EXPECT_TRUE(explicacao.startsWith(QStringLiteral("<dispositivoNaoAbriu> \"Built-in synthesizer (FluidSynth)\": ")))
        << explicacao.toStdString();
    // Only the start of each driver's report is looked for, in no particular order, as the detail
    // after it may vary.
    for (const char* falha : {"pulseaudio: pa_context_connect: ", "jack: jack_client_open: no JACK server running",
                              "alsa: new_fluid_audio_driver: "})
        EXPECT_TRUE(explicacao.contains(QLatin1String(falha))) << falha << " in " << explicacao.toStdString();
    EXPECT_EQ(botoes, (QStringList{"btnProsseguir", "btnCancelar"}));
    EXPECT_EQ(tituloDepois, QStringLiteral("<lblTitulo2-D>"));
}

}  // namespace
