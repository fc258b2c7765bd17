// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/AmbienteJack.h"
#include "apoio/BytesMidi.h"
#include "apoio/CaixaMensagemGravada.h"
#include "apoio/JanelaModal.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/TextosAssistente.h"
#include "midi/Fassistenteconfiguracaodriver.h"
#include "settings/GerenciadorConfiguracao.h"
#include "ui/Fachada.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Real files in a program folder of the test's own and a real JACK port.
class FachadaCompleta : public AmbienteJack {
protected:
    // Drives Fachada from end to end with files in a temporary folder and a JACK recorder that
    // captures the MIDI sent. One test loads a language, finds the recorder through the setup
    // wizard, plays a note and saves the settings. The others cover a stored driver index that is
    // outside the list and a restart with tempo zero.
    PastaTemporaria pasta;
    CaixaMensagemGravada caixa;

    // Has to run before carregarIdiomaConfigurado, so that the language is there to be found. The
    // texts under [geral] come from textosAssistente.
    void escreverIdioma()
    {
        pasta.escrever(QStringLiteral("English.idm"),
                       "[EspecificacaoIdioma]\r\nnomeIdioma=English\r\ncodAplicacao=Tactus1.0\r\n" + textosAssistente());
    }
};

TEST_F(FachadaCompleta, idiomaDispositivosAssistenteEArquivo)
{
    escreverIdioma();
    Fachada* fachada = Fachada::getInstancia();
    fachada->carregarIdiomaConfigurado();
    EXPECT_EQ(fachada->getTexto(QStringLiteral("geral"), QStringLiteral("nomeAplicacao")), QStringLiteral("Metronomo"));
    // With no metronomo.ini in the folder, no driver is configured yet, which is reported as -1.
    EXPECT_EQ(fachada->getDriverConfigurado(), -1);

    const int gravadorNaLista = indiceGravador(fachada->getListaDrivers());
    // The recorder must not be first in the list, so the wizard's "not listening" path runs at
    // least once.
    ASSERT_GT(gravadorNaLista, 0);
    TformAssistenteConfiguracaoDriver assistente;
    // Registered before executar, which blocks while the window is open. With the recorder at
    // index 2, two drivers are turned down and the third is accepted, so the wizard returns 2.
    quandoAbrirJanelaModal([&](QWidget* janela) {
        for (int i = 0; i < gravadorNaLista; ++i) {
            janela->findChild<QPushButton*>(QStringLiteral("btnProsseguir"))->click();
            janela->findChild<QPushButton*>(QStringLiteral("btnNaoEscutando"))->click();
        }
        janela->findChild<QPushButton*>(QStringLiteral("btnProsseguir"))->click();
        janela->findChild<QPushButton*>(QStringLiteral("btnEscutando"))->click();
        janela->findChild<QPushButton*>(QStringLiteral("btnFinalizar"))->click();
    });
    const int escolhido = assistente.executar();
    EXPECT_EQ(escolhido, gravadorNaLista);
    fachada->aplicarDriver(escolhido);

    // Drops whatever arrived earlier, so the note is the only message compared.
    gravador->limpar();
    fachada->tocarNota(9, 100, 42);
    ASSERT_TRUE(gravador->esperarMensagens(1, 5000));
    // The call passes channel, velocity, note, but MIDI sends status, note, velocity. Channel 9
    // gives the status byte 0x90 + 9 = 0x99.
    EXPECT_EQ(bytesDe(gravador->mensagens()), (std::vector<BytesMidi>{{0x99, 42, 100}}));

    fachada->salvarConfiguracao();
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo.ini")),
              "[geral]\r\ndriver=" + QByteArray::number(escolhido) + "\r\nidioma=English\r\n");
}

TEST_F(FachadaCompleta, driverForaDaListaViraZero)
{
    pasta.escrever(QStringLiteral("metronomo.ini"), "[geral]\r\ndriver=5\r\nidioma=English\r\n");
    escreverIdioma();
    GravadorMidiJack outro("outro");
    ASSERT_TRUE(outro.ativo());
    Fachada* fachada = Fachada::getInstancia();
    fachada->carregarIdiomaConfigurado();
    ASSERT_EQ(fachada->getListaDrivers().size(), 3);
    fachada->aplicarDriver(fachada->getDriverConfigurado());
    // Index 5 does not exist in a list of three, so applying it changes the configured driver to
    // 0, and that is what gets saved.
    EXPECT_EQ(fachada->getDriverConfigurado(), 0);
    fachada->salvarConfiguracao();
    EXPECT_EQ(pasta.ler(QStringLiteral("metronomo.ini")), QByteArray("[geral]\r\ndriver=0\r\nidioma=English\r\n"));
}

TEST_F(FachadaCompleta, setTempoZeroComMetronomoParadoIniciaNoTempoAnterior)
{
    Fachada* fachada = Fachada::getInstancia();
    fachada->aplicarDriver(indiceGravador(fachada->getListaDrivers()));
    fachada->setCompasso(4, 4);
    fachada->setTempo(240);
    fachada->pararMetronomo();
    EXPECT_TRUE(caixa.mensagens.isEmpty());
    // Waits for far more messages than will come, so it simply collects late ones for 300 ms
    // before they are cleared; its result does not matter.
    gravador->esperarMensagens(1000, 300);
    gravador->limpar();

    fachada->limparMetronomo();
    // Zero starts the metronome at the last tempo, so the 240 set earlier must outlast both the
    // stop and limparMetronomo.
    fachada->setTempo(0);
    ASSERT_TRUE(gravador->esperarMensagens(3, 5000));
    fachada->pararMetronomo();
    const auto& mensagens = gravador->mensagens();
    // 240 quarter notes per minute: a click every 0.25 s.
    EXPECT_NEAR(mensagens[2].segundos - mensagens[1].segundos, 0.25, 0.1);
}

}  // namespace
