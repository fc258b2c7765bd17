// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/AmbienteJack.h"
#include "apoio/IdiomaTeste.h"
#include "apoio/JanelaModal.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/TextosAssistente.h"
#include "midi/Fassistenteconfiguracaodriver.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Keys pressed on the wizard, each delivered to the control that has the
// focus, and the step the wizard shows after each.
struct CasoAssistente {
    const char* nome;
    std::vector<Qt::Key> teclas;
    QStringList titulos;
    bool fechado;
    int resposta;
    friend void PrintTo(const CasoAssistente& caso, std::ostream* saida) { *saida << caso.nome; }
};

// The wizard plays its scale on a sound output that opens: the JACK server
// the synthesizer and the recorder's port live on.
class TeclasAssistente : public AmbienteJack, public ::testing::WithParamInterface<CasoAssistente> {
protected:
    PastaTemporaria pasta;
    std::unique_ptr<TformAssistenteConfiguracaoDriver> assistente;

    void SetUp() override
    {
        AmbienteJack::SetUp();
        // The test language has no key texts: the hints are in English.
        ativarIdiomaTeste(pasta, textosAssistente());
        assistente = std::make_unique<TformAssistenteConfiguracaoDriver>();
    }

    QPushButton* botao(const char* nome) const
    {
        return assistente->findChild<QPushButton*>(QLatin1String(nome));
    }
};

TEST_P(TeclasAssistente, enterEEscComoOsBotoesDoPasso)
{
    const CasoAssistente& caso = GetParam();
    QStringList titulos;
    bool abertoNoFim = true;
    quandoAbrirJanelaModal([&](QWidget* dialogo) {
        for (Qt::Key tecla : caso.teclas) {
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : dialogo, tecla);
            if (!dialogo->isVisible())
                break;
            titulos << assistente->findChild<QLabel*>(QStringLiteral("lblTitulo2"))->text();
        }
        abertoNoFim = dialogo->isVisible();
        if (abertoNoFim)
            dialogo->close();
    });
    EXPECT_EQ(assistente->executar(), caso.resposta);
    EXPECT_EQ(titulos, caso.titulos);
    EXPECT_EQ(!abertoNoFim, caso.fechado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TeclasAssistente,
    ::testing::Values(
        // Esc is Cancel while Cancel is offered.
        CasoAssistente{"escNoPrimeiroPassoCancela", {Qt::Key_Escape}, {}, true, -1},
        CasoAssistente{"enterProsseguePergunta", {Qt::Key_Return}, {"<lblTitulo2-B>"}, false, 0},
        // Step B offers no Cancel: Esc is the close box, the answer unchanged.
        CasoAssistente{"escNaPerguntaFechaComoACaixa", {Qt::Key_Return, Qt::Key_Escape}, {"<lblTitulo2-B>"}, true,
                       0},
        CasoAssistente{"enterNaPerguntaEhSimEDepoisFinaliza",
                       {Qt::Key_Enter, Qt::Key_Enter, Qt::Key_Enter},
                       {"<lblTitulo2-B>", "<lblTitulo2-C>"},
                       true,
                       0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TeclasAssistente, dicasMostramAsTeclas)
{
    EXPECT_EQ(botao("btnProsseguir")->toolTip(), QStringLiteral("<btnProsseguir> (Enter)"));
    EXPECT_EQ(botao("btnEscutando")->toolTip(), QStringLiteral("<btnEscutando> (Enter)"));
    EXPECT_EQ(botao("btnFinalizar")->toolTip(), QStringLiteral("<btnFinalizar> (Enter)"));
    EXPECT_EQ(botao("btnCancelar")->toolTip(), QStringLiteral("<btnCancelar> (Esc)"));
}

}  // namespace
