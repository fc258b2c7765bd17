#include "ui/ProcessadorAbaMetronomo.h"

#include "controls/ControleImagem.h"
#include "controls/FiguraPrograma.h"
#include "controls/ImagemGiratoria.h"
#include "controls/Orvelbutton3d.h"
#include "i18n/GerenciadorIdiomas.h"
#include "ui/Fachada.h"
#include "ui/Fprincipal.h"
#include "ui/RotateButtonHandler.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>

#include <array>
#include <memory>
#include <utility>

namespace {

struct Compasso {
    int batidas;
    int unidade;
};

// By the item index of the signature list: "2/4" ... "12/8".
constexpr std::array<Compasso, 8> compassos = {
    {{2, 4}, {3, 4}, {4, 4}, {6, 4}, {3, 8}, {6, 8}, {9, 8}, {12, 8}}};

constexpr int tempoMinimo = 30;
constexpr int tempoMaximo = 240;
constexpr int anguloMaximo = 140;
constexpr int tempoInicial = 135;
constexpr int indice4por4 = 2;

bool tocando = false;
RotateButtonHandler* botao = nullptr;
// Stored only once the set-up succeeds: a failed start-up leaves no half-made panel.
ProcessadorAbaMetronomo* instancia = nullptr;

// The start, stop and tap keys share one place; at most one of them shows.
// The new one shows before the old one hides, so that the keyboard focus can
// pass from the one to the other.
void mostrarTeclas(bool iniciar, bool parar, bool tap)
{
    const std::array<std::pair<TOrvelButton3D*, bool>, 3> teclas = {{{formPrincipal->btnMetronomoIniciar, iniciar},
                                                                     {formPrincipal->btnMetronomoParar, parar},
                                                                     {formPrincipal->btnMetronomoTAPClique, tap}}};
    for (const auto& [tecla, visivel] : teclas) {
        if (visivel)
            tecla->show();
    }
    for (const auto& [tecla, visivel] : teclas) {
        if (!visivel)
            tecla->hide();
    }
}

void aplicarCompassoSelecionado()
{
    const Compasso& compasso = compassos.at(formPrincipal->comboCompassoMetronomo->currentIndex());
    Fachada::getInstancia()->setCompasso(compasso.batidas, compasso.unidade);
}

}  // namespace

ProcessadorAbaMetronomo* ProcessadorAbaMetronomo::getInstancia()
{
    if (!instancia) {
        // The panel makes itself known as it starts; a set-up that fails
        // leaves no panel behind.
        try {
            new ProcessadorAbaMetronomo();
        } catch (...) {
            instancia = nullptr;
            throw;
        }
    }
    return instancia;
}

ProcessadorAbaMetronomo* ProcessadorAbaMetronomo::existente()
{
    return instancia;
}

ProcessadorAbaMetronomo::ProcessadorAbaMetronomo()
{
    // Known from the start: the set-up changes the signature list, whose
    // handler asks for the panel and must find this one, not build another.
    instancia = this;
    carregarTextos();
    botao = new RotateButtonHandler(formPrincipal->btnMetronomoBMP, tempoMinimo, tempoMaximo, anguloMaximo);
    botao->setValue(tempoInicial);
    // The first use of the clock: it is created, opened and started, and is
    // stopped again at once so that the window opens silent.
    Fachada::getInstancia()->setTempo(tempoInicial);
    Fachada::getInstancia()->pararMetronomo();
    mostrarBPM(tempoInicial);
    // The needle, the knob and the indicators need no buffering of their own:
    // Qt composes every repaint of the window off screen and shows it whole.
    formPrincipal->comboCompassoMetronomo->setCurrentIndex(indice4por4);
    modoMetronomo = false;
    selecionarMetronomo();
    arrastando = false;
}

void ProcessadorAbaMetronomo::carregarTextos()
{
    Fachada* fachada = Fachada::getInstancia();
    const QString secao = QStringLiteral("fmPrincipalAbaMetronomo");
    formPrincipal->btnMetronomoIniciar->SetText(fachada->getTexto(secao, QStringLiteral("btnIniciar")));
    formPrincipal->btnMetronomoParar->SetText(fachada->getTexto(secao, QStringLiteral("btnParar")));
    formPrincipal->btnMetronomoTAPClique->SetText(fachada->getTexto(secao, QStringLiteral("btnTAPClique")));
    const std::unique_ptr<QImage> fundo(
        GerenciadorIdiomas::getInstancia()->getImagem(QStringLiteral("fmPrincipal"), QStringLiteral("imgFundo")));
    formPrincipal->imgBackGround->setImagem(fundo ? faceEscalada(*fundo) : QImage());
}

void ProcessadorAbaMetronomo::selecionarMetronomo()
{
    if (modoMetronomo)
        return;
    modoMetronomo = true;
    formPrincipal->btnMetronomoSelecionado->show();
    formPrincipal->btnTapSelecionado->hide();
    mostrarTeclas(true, false, false);
    formPrincipal->comboCompassoMetronomo->setEnabled(true);
}

void ProcessadorAbaMetronomo::selecionarTAP()
{
    modoMetronomo = false;
    formPrincipal->btnMetronomoSelecionado->hide();
    formPrincipal->btnTapSelecionado->show();
    mostrarTeclas(false, false, true);
    Fachada::getInstancia()->pararMetronomo();
    tocando = false;
    formPrincipal->comboCompassoMetronomo->setEnabled(false);
}

void ProcessadorAbaMetronomo::iniciar()
{
    tocando = true;
    mostrarTeclas(false, true, false);
    Fachada* fachada = Fachada::getInstancia();
    fachada->limparMetronomo();
    aplicarCompassoSelecionado();
    fachada->iniciarMetronomo();
    fachada->setTempo(botao->getValue());
}

void ProcessadorAbaMetronomo::parar()
{
    tocando = false;
    mostrarTeclas(true, false, false);
    Fachada::getInstancia()->pararMetronomo();
}

void ProcessadorAbaMetronomo::cliqueTAP()
{
    // The estimate becomes the tempo at the next start, through the knob.
    const int tempo = Fachada::getInstancia()->calcularTempoTAP();
    botao->setValue(tempo);
    mostrarBPM(tempo);
}

void ProcessadorAbaMetronomo::alterarCompasso()
{
    // While stopped the list is read at the next start.
    if (!tocando)
        return;
    aplicarCompassoSelecionado();
    Fachada::getInstancia()->limparMetronomo();
}

void ProcessadorAbaMetronomo::alterarTempo(int passo)
{
    botao->setValue(botao->getValue() + passo);
    aplicarValorBotao();
}

void ProcessadorAbaMetronomo::mostrarBPM(int bpm)
{
    const QString texto = QString::number(bpm);
    if (formPrincipal->lblMetronomoBPM->text() == texto)
        return;
    formPrincipal->lblMetronomoBPM->setText(texto);
    // A screen reader speaks the knob's new value and rereads the display.
    QAccessibleValueChangeEvent mudanca(formPrincipal->btnMetronomoBMP, bpm);
    QAccessible::updateAccessibility(&mudanca);
    QAccessibleEvent visor(formPrincipal->panelMetronomoBPM, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&visor);
}

void ProcessadorAbaMetronomo::pressionarBotao(Qt::MouseButton button, EstadoShift shift, int x, int y)
{
    botao->mouseDown(button, shift, x, y);
    aplicarValorBotao();
    arrastando = true;
}

void ProcessadorAbaMetronomo::arrastarBotao(EstadoShift shift, int x, int y)
{
    if (!arrastando)
        return;
    botao->mouseMove(shift, x, y);
    aplicarValorBotao();
}

void ProcessadorAbaMetronomo::soltarBotao()
{
    arrastando = false;
}

void ProcessadorAbaMetronomo::girarBotao(int passo)
{
    botao->step(passo);
    aplicarValorBotao();
}

int ProcessadorAbaMetronomo::getTempo() const
{
    return botao->getValue();
}

int ProcessadorAbaMetronomo::getTempoMinimo() const
{
    return botao->getMinValue();
}

int ProcessadorAbaMetronomo::getTempoMaximo() const
{
    return botao->getMaxValue();
}

void ProcessadorAbaMetronomo::aplicarValorBotao()
{
    mostrarBPM(botao->getValue());
    if (tocando)
        Fachada::getInstancia()->setTempo(botao->getValue());
}
