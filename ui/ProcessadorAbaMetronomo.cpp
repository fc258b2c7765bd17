// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProcessadorAbaMetronomo.h"

#include "controls/ControleImagem.h"
#include "controls/FiguraPrograma.h"
#include "controls/ImagemGiratoria.h"
#include "controls/LinhaBatidas.h"
#include "controls/Orvelbutton3d.h"
#include "engine/Compassos.h"
#include "i18n/GerenciadorIdiomas.h"
#include "settings/EstadoMusico.h"
#include "ui/Fachada.h"
#include "ui/Fprincipal.h"
#include "ui/Fsons.h"
#include "ui/ObservadorPainel.h"
#include "ui/RotateButtonHandler.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace {

constexpr int tempoMinimo = EstadoMusico::tempoMinimo;
constexpr int tempoMaximo = EstadoMusico::tempoMaximo;
constexpr int anguloMaximo = 140;
// The musician's changes are written once they have settled for this long.
constexpr int esperaGravacao = 1000;
constexpr int quantasSubdivisoes = 5;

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

// The signature the list shows.
const Compasso& compassoSelecionado()
{
    return compassos.at(static_cast<std::size_t>(formPrincipal->comboCompassoMetronomo->currentIndex()));
}

void aplicarCompassoSelecionado()
{
    const Compasso& compasso = compassoSelecionado();
    Fachada::getInstancia()->setCompasso(compasso.batidas, compasso.unidade);
}

bool subdivisaoPermitida(Subdivisao::Tipo tipo)
{
    return Subdivisao::permitida(tipo, pulsosPorBatidaDe(compassoSelecionado().unidade));
}

// Sets a control's value without its change handler taking it for the user's.
template <typename Controle, typename Mudanca>
void semAviso(Controle* controle, Mudanca mudanca)
{
    const QSignalBlocker bloqueio(controle);
    mudanca(controle);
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
    gravacao.setSingleShot(true);
    gravacao.setInterval(esperaGravacao);
    QObject::connect(&gravacao, &QTimer::timeout, [this] { salvarEstado(); });
    carregarTextos();
    const EstadoMusico estado = Fachada::getInstancia()->getEstado();
    botao = new RotateButtonHandler(formPrincipal->btnMetronomoBMP, tempoMinimo, tempoMaximo, anguloMaximo);
    botao->setValue(estado.tempo);
    // The first use of the clock: it is created, opened and started, and is
    // stopped again at once so that the window opens silent.
    Fachada::getInstancia()->setTempo(estado.tempo);
    Fachada::getInstancia()->pararMetronomo();
    mostrarBPM(estado.tempo);
    aplicarEstado(estado);
    // The needle, the knob and the indicators need no buffering of their own:
    // Qt composes every repaint of the window off screen and shows it whole.
    formPrincipal->comboCompassoMetronomo->setCurrentIndex(estado.compasso);
    modoMetronomo = false;
    selecionarMetronomo();
    arrastando = false;
    mostrarBarra();
}

void ProcessadorAbaMetronomo::aplicarEstado(const EstadoMusico& estado)
{
    Fachada* fachada = Fachada::getInstancia();
    for (std::size_t i = 0; i < compassos.size(); ++i)
        fachada->setAcentos(compassos[i].batidas, compassos[i].unidade, estado.acentos[i]);
    fachada->setSubdivisao(estado.subdivisao);
    fachada->setSonoridade(estado.sonoridade);
}

EstadoMusico ProcessadorAbaMetronomo::estadoAtual() const
{
    Fachada* fachada = Fachada::getInstancia();
    EstadoMusico estado;
    // The plus and minus keys step past the knob's sweep; the file keeps a tempo within it.
    estado.tempo = std::clamp(botao->getValue(), tempoMinimo, tempoMaximo);
    estado.compasso = getCompasso();
    for (std::size_t i = 0; i < compassos.size(); ++i)
        estado.acentos[i] = fachada->getAcentos(compassos[i].batidas, compassos[i].unidade);
    estado.subdivisao = fachada->getSubdivisao();
    estado.sonoridade = fachada->getSonoridade();
    return estado;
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
    avisar();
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
    avisar();
}

void ProcessadorAbaMetronomo::iniciar()
{
    tocando = true;
    mostrarTeclas(false, true, false);
    Fachada* fachada = Fachada::getInstancia();
    fachada->limparMetronomo();
    aplicarCompassoSelecionado();
    // No beat has sounded yet in this run.
    formPrincipal->linhaBatidas->setAtual(-1);
    fachada->iniciarMetronomo();
    fachada->setTempo(botao->getValue());
    avisar();
}

void ProcessadorAbaMetronomo::parar()
{
    tocando = false;
    mostrarTeclas(true, false, false);
    Fachada::getInstancia()->pararMetronomo();
    avisar();
}

void ProcessadorAbaMetronomo::cliqueTAP()
{
    // The estimate becomes the tempo at the next start, through the knob.
    const int tempo = Fachada::getInstancia()->calcularTempoTAP();
    botao->setValue(tempo);
    mostrarBPM(tempo);
    avisar();
}

void ProcessadorAbaMetronomo::alterarCompasso()
{
    // Sixteenths of an eighth-note beat are two to the beat.
    const Subdivisao subdivisao = getSubdivisao();
    if (!subdivisaoPermitida(subdivisao.tipo()))
        Fachada::getInstancia()->setSubdivisao(Subdivisao(Subdivisao::Tipo::duas, subdivisao.swing()));
    // While stopped the list is read at the next start.
    if (tocando) {
        aplicarCompassoSelecionado();
        Fachada::getInstancia()->limparMetronomo();
    }
    mostrarBarra();
    avisar();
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

void ProcessadorAbaMetronomo::setTempo(int bpm)
{
    botao->setValue(bpm);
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

bool ProcessadorAbaMetronomo::getTocando() const
{
    return tocando;
}

bool ProcessadorAbaMetronomo::getModoMetronomo() const
{
    return modoMetronomo;
}

int ProcessadorAbaMetronomo::getCompasso() const
{
    return formPrincipal->comboCompassoMetronomo->currentIndex();
}

void ProcessadorAbaMetronomo::setCompasso(int indice)
{
    // The list's own choice: its handler does the rest.
    formPrincipal->comboCompassoMetronomo->setCurrentIndex(indice);
}

Acentos ProcessadorAbaMetronomo::getAcentos() const
{
    const Compasso& compasso = compassoSelecionado();
    return Fachada::getInstancia()->getAcentos(compasso.batidas, compasso.unidade);
}

void ProcessadorAbaMetronomo::setAcentos(const Acentos& acentos)
{
    const Compasso& compasso = compassoSelecionado();
    if (acentos.batidas() != compasso.batidas)
        return;
    Fachada::getInstancia()->setAcentos(compasso.batidas, compasso.unidade, acentos);
    mostrarBarra();
    avisar();
}

void ProcessadorAbaMetronomo::alternarAcento(int batida)
{
    Acentos acentos = getAcentos();
    if (batida < 0 || batida >= acentos.batidas())
        return;
    acentos.alternar(batida);
    setAcentos(acentos);
}

Subdivisao ProcessadorAbaMetronomo::getSubdivisao() const
{
    return Fachada::getInstancia()->getSubdivisao();
}

void ProcessadorAbaMetronomo::setSubdivisao(const Subdivisao& subdivisao)
{
    if (!subdivisaoPermitida(subdivisao.tipo()))
        return;
    Fachada::getInstancia()->setSubdivisao(subdivisao);
    mostrarBarra();
    avisar();
}

void ProcessadorAbaMetronomo::proximaSubdivisao(int passo)
{
    const Subdivisao atual = getSubdivisao();
    int tipo = static_cast<int>(atual.tipo());
    // Past the ones this signature does not offer.
    do
        tipo = (tipo + passo % quantasSubdivisoes + quantasSubdivisoes) % quantasSubdivisoes;
    while (!subdivisaoPermitida(static_cast<Subdivisao::Tipo>(tipo)));
    setSubdivisao(Subdivisao(static_cast<Subdivisao::Tipo>(tipo), atual.swing()));
}

Sonoridade ProcessadorAbaMetronomo::getSonoridade() const
{
    return Fachada::getInstancia()->getSonoridade();
}

void ProcessadorAbaMetronomo::setSonoridade(const Sonoridade& sonoridade)
{
    Fachada::getInstancia()->setSonoridade(sonoridade);
    mostrarBarra();
    avisar();
}

void ProcessadorAbaMetronomo::proximoKit(int passo)
{
    Sonoridade sonoridade = getSonoridade();
    const int quantos = static_cast<int>(kits.size());
    sonoridade.setKit(((sonoridade.getKit() + passo) % quantos + quantos) % quantos);
    setSonoridade(sonoridade);
}

void ProcessadorAbaMetronomo::alterarVolume(int passo)
{
    Sonoridade sonoridade = getSonoridade();
    sonoridade.setVolume(sonoridade.getVolume() + passo);
    setSonoridade(sonoridade);
}

void ProcessadorAbaMetronomo::abrirSons()
{
    TformSons sons(formPrincipal);
    sons.exec();
}

void ProcessadorAbaMetronomo::observar(ObservadorPainel* observador)
{
    if (!observadores.contains(observador))
        observadores.append(observador);
}

void ProcessadorAbaMetronomo::esquecer(ObservadorPainel* observador)
{
    observadores.removeAll(observador);
}

void ProcessadorAbaMetronomo::salvarEstado()
{
    gravacao.stop();
    const EstadoMusico estado = estadoAtual();
    if (estado != Fachada::getInstancia()->getEstado())
        Fachada::getInstancia()->salvarEstado(estado);
}

void ProcessadorAbaMetronomo::aplicarValorBotao()
{
    mostrarBPM(botao->getValue());
    if (tocando)
        Fachada::getInstancia()->setTempo(botao->getValue());
    avisar();
}

void ProcessadorAbaMetronomo::mostrarBarra()
{
    // A compound bar falls into threes of eighth-note beats.
    const Compasso& compasso = compassoSelecionado();
    const bool composto = compasso.unidade == 8 && compasso.batidas % 3 == 0 && compasso.batidas > 3;
    formPrincipal->linhaBatidas->setAcentos(getAcentos(), composto ? 3 : 0);
    const Subdivisao subdivisao = getSubdivisao();
    semAviso(formPrincipal->comboSubdivisaoMetronomo, [&](QComboBox* lista) {
        // Items in the order of the kinds of subdivision.
        if (auto* itens = qobject_cast<QStandardItemModel*>(lista->model())) {
            for (int tipo = 0; tipo < itens->rowCount(); ++tipo)
                itens->item(tipo)->setEnabled(subdivisaoPermitida(static_cast<Subdivisao::Tipo>(tipo)));
        }
        lista->setCurrentIndex(static_cast<int>(subdivisao.tipo()));
    });
    const Sonoridade sonoridade = getSonoridade();
    semAviso(formPrincipal->comboKitMetronomo, [&](QComboBox* lista) { lista->setCurrentIndex(sonoridade.getKit()); });
    semAviso(formPrincipal->sliderVolumeMetronomo,
             [&](QSlider* volume) { volume->setValue(sonoridade.getVolume()); });
}

void ProcessadorAbaMetronomo::avisar()
{
    // Copied: an observer may stop observing when told.
    const QList<ObservadorPainel*> avisados = observadores;
    for (ObservadorPainel* observador : avisados)
        observador->painelMudou();
    // Nothing to write when the musician's state is as the file has it.
    if (estadoAtual() == Fachada::getInstancia()->getEstado())
        gravacao.stop();
    else
        gravacao.start();
}
