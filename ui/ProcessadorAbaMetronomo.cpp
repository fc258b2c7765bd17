// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProcessadorAbaMetronomo.h"

#include "controls/ControleImagem.h"
#include "controls/FiguraPrograma.h"
#include "controls/ImagemGiratoria.h"
#include "controls/LinhaBatidas.h"
#include "controls/Orvelbutton3d.h"
#include "controls/SemAviso.h"
#include "engine/Andamento.h"
#include "engine/Compassos.h"
#include "i18n/GerenciadorIdiomas.h"
#include "platform/CaixaMensagem.h"
#include "platform/ErroArquivo.h"
#include "settings/ArquivoRepertorio.h"
#include "settings/EstadoMusico.h"
#include "ui/Fachada.h"
#include "ui/Fpratica.h"
#include "ui/Fprincipal.h"
#include "ui/Frepertorio.h"
#include "ui/Fsons.h"
#include "ui/ObservadorPainel.h"
#include "ui/RotateButtonHandler.h"
#include "ui/TextosAcessiveis.h"

#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSlider>
#include <QStandardItemModel>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace {

constexpr int anguloMaximo = 140;
// The musician's changes are written once they have settled for this long.
constexpr int esperaGravacao = 1000;
constexpr int quantasSubdivisoes = 5;
// The practice time shows whole seconds.
constexpr int intervaloPratica = 1000;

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

// A change of the setlist that could not be written is told as the file's error.
void exigirGravado(const Repertorio& repertorio, bool gravado)
{
    if (!gravado)
        throw ErroArquivo(textoRepertorio(QStringLiteral("erroGravar")).arg(repertorio.getCaminho()));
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

ProcessadorAbaMetronomo::ProcessadorAbaMetronomo() : repertorio(Fachada::getInstancia()->getCaminhoRepertorio())
{
    // Known from the start: the set-up changes the signature list, whose
    // handler asks for the panel and must find this one, not build another.
    instancia = this;
    gravacao.setSingleShot(true);
    gravacao.setInterval(esperaGravacao);
    QObject::connect(&gravacao, &QTimer::timeout, [this] { salvarEstado(); });
    // A coarse timer may come up to 5 % early, when the display would still show the second before.
    relogioPratica.setSingleShot(true);
    relogioPratica.setTimerType(Qt::PreciseTimer);
    QObject::connect(&relogioPratica, &QTimer::timeout, [this] { mostrarTempoPraticado(); });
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
    // A preset no longer in the list is no current one.
    if (repertorio.indice(estado.preset) >= 0)
        preset = estado.preset;
    mostrarPreset();
}

void ProcessadorAbaMetronomo::aplicarEstado(const EstadoMusico& estado)
{
    Fachada* fachada = Fachada::getInstancia();
    for (std::size_t i = 0; i < compassos.size(); ++i)
        fachada->setAcentos(compassos[i].batidas, compassos[i].unidade, estado.acentos[i]);
    fachada->setSubdivisao(estado.subdivisao);
    fachada->setSonoridade(estado.sonoridade);
    fachada->setContagem(estado.contagem);
    fachada->setTreinador(estado.treinador);
    fachada->setLacuna(estado.lacuna);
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
    estado.contagem = fachada->getContagem();
    estado.treinador = fachada->getTreinador();
    estado.lacuna = fachada->getLacuna();
    estado.preset = preset;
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
    terminarExecucao();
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
    tempoDoInicio = botao->getValue();
    fachada->prepararInicio(tempoDoInicio);
    fachada->iniciarMetronomo();
    fachada->setTempo(botao->getValue());
    // Counted on from whatever was played before, a run already going included.
    praticadoAntes = getTempoPraticado();
    trechoPraticado.start();
    mostrarTempoPraticado();
    avisar();
}

void ProcessadorAbaMetronomo::parar()
{
    tocando = false;
    mostrarTeclas(true, false, false);
    Fachada::getInstancia()->pararMetronomo();
    terminarExecucao();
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

void ProcessadorAbaMetronomo::seguirTempo(int bpm)
{
    botao->setValue(bpm);
    mostrarBPM(bpm);
    avisar();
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

int ProcessadorAbaMetronomo::getContagem() const
{
    return Fachada::getInstancia()->getContagem();
}

void ProcessadorAbaMetronomo::setContagem(int compassos)
{
    Fachada::getInstancia()->setContagem(compassos);
    avisar();
}

Treinador ProcessadorAbaMetronomo::getTreinador() const
{
    return Fachada::getInstancia()->getTreinador();
}

void ProcessadorAbaMetronomo::setTreinador(const Treinador& treinador)
{
    Fachada::getInstancia()->setTreinador(treinador);
    avisar();
}

Lacuna ProcessadorAbaMetronomo::getLacuna() const
{
    return Fachada::getInstancia()->getLacuna();
}

void ProcessadorAbaMetronomo::setLacuna(const Lacuna& lacuna)
{
    Fachada::getInstancia()->setLacuna(lacuna);
    avisar();
}

void ProcessadorAbaMetronomo::abrirPratica()
{
    TformPratica pratica(formPrincipal);
    pratica.exec();
}

qint64 ProcessadorAbaMetronomo::getTempoPraticado() const
{
    return praticadoAntes + (trechoPraticado.isValid() ? trechoPraticado.elapsed() : 0);
}

void ProcessadorAbaMetronomo::zerarTempoPraticado()
{
    praticadoAntes = 0;
    if (trechoPraticado.isValid())
        trechoPraticado.start();
    mostrarTempoPraticado();
}

void ProcessadorAbaMetronomo::terminarExecucao()
{
    // Only a run that was going: its clock tells.
    if (!trechoPraticado.isValid())
        return;
    praticadoAntes = getTempoPraticado();
    trechoPraticado.invalidate();
    relogioPratica.stop();
    mostrarTempoPraticado();
    if (getTreinador().tipo() != Treinador::Tipo::desligado && botao->getValue() != tempoDoInicio) {
        botao->setValue(tempoDoInicio);
        mostrarBPM(tempoDoInicio);
    }
}

void ProcessadorAbaMetronomo::mostrarTempoPraticado()
{
    const qint64 segundos = getTempoPraticado() / 1000;
    const auto doisDigitos = [](qint64 valor) { return QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0')); };
    // m:ss, and h:mm:ss from the first hour on.
    const QString texto = segundos < 3600
                              ? QStringLiteral("%1:%2").arg(segundos / 60).arg(doisDigitos(segundos % 60))
                              : QStringLiteral("%1:%2:%3")
                                    .arg(segundos / 3600)
                                    .arg(doisDigitos(segundos / 60 % 60), doisDigitos(segundos % 60));
    formPrincipal->lblMetronomoPratica->setText(texto);
    // While it plays, the display turns over as the time played reaches each
    // whole second, whatever part of a second the runs before left.
    if (trechoPraticado.isValid())
        relogioPratica.start(intervaloPratica - getTempoPraticado() % intervaloPratica);
}

const Repertorio& ProcessadorAbaMetronomo::getRepertorio() const
{
    return repertorio;
}

QString ProcessadorAbaMetronomo::getPreset() const
{
    return preset;
}

bool ProcessadorAbaMetronomo::recuperarPreset(const QString& nome)
{
    const int indice = repertorio.indice(nome);
    if (indice < 0)
        return false;
    const EstadoMusico estado = repertorio.presets().at(indice).estado;
    preset = nome;
    const bool outroCompasso = estado.compasso != getCompasso();
    // As the signature list's handler does, once, with the rest of the preset.
    semAviso(formPrincipal->comboCompassoMetronomo,
             [&](QComboBox* lista) { lista->setCurrentIndex(estado.compasso); });
    aplicarEstado(estado);
    if (tocando) {
        if (outroCompasso) {
            aplicarCompassoSelecionado();
            Fachada::getInstancia()->limparMetronomo();
        }
        // The exercise is now the preset's: a stop with a trainer comes back to its tempo.
        tempoDoInicio = estado.tempo;
    }
    botao->setValue(estado.tempo);
    mostrarBarra();
    mostrarPreset();
    aplicarValorBotao();
    return true;
}

void ProcessadorAbaMetronomo::passarPreset(int passo)
{
    const QList<Preset>& presets = repertorio.presets();
    const int total = static_cast<int>(presets.size());
    const int atual = repertorio.indice(preset);
    const int destino = atual >= 0 ? atual + passo : (passo > 0 ? 0 : total - 1);
    if (destino >= 0 && destino < total)
        recuperarPreset(presets.at(destino).nome);
}

void ProcessadorAbaMetronomo::salvarPreset(const QString& nome)
{
    exigirGravado(repertorio, repertorio.salvar(nome, estadoAtual()));
    preset = nome;
    mostrarPreset();
    avisar();
}

void ProcessadorAbaMetronomo::renomearPreset(int indice, const QString& nome)
{
    const bool atual = repertorio.presets().at(indice).nome == preset;
    exigirGravado(repertorio, repertorio.renomear(indice, nome));
    if (atual)
        preset = nome;
    mostrarPreset();
    avisar();
}

void ProcessadorAbaMetronomo::excluirPreset(int indice)
{
    const bool atual = repertorio.presets().at(indice).nome == preset;
    exigirGravado(repertorio, repertorio.excluir(indice));
    if (atual)
        preset.clear();
    mostrarPreset();
    avisar();
}

void ProcessadorAbaMetronomo::moverPreset(int indice, int passo)
{
    exigirGravado(repertorio, repertorio.mover(indice, passo));
    avisar();
}

void ProcessadorAbaMetronomo::importarPresets(const QString& caminho, const Repertorio::Decisao& decidir)
{
    const arquivoRepertorio::Leitura leitura = arquivoRepertorio::ler(caminho);
    if (!leitura.falha.isEmpty())
        throw ErroArquivo(textoRepertorio(QStringLiteral("erroImportar")).arg(caminho, leitura.falha));
    exigirGravado(repertorio, repertorio.importar(leitura.presets, decidir));
    avisar();
}

void ProcessadorAbaMetronomo::exportarPresets(const QString& caminho) const
{
    if (!arquivoRepertorio::gravar(caminho, repertorio.presets()))
        throw ErroArquivo(textoRepertorio(QStringLiteral("erroExportar")).arg(caminho));
}

void ProcessadorAbaMetronomo::abrirRepertorio()
{
    TformRepertorio janela(formPrincipal);
    janela.exec();
}

void ProcessadorAbaMetronomo::avisarDanoRepertorio()
{
    const std::optional<Repertorio::Dano>& dano = repertorio.getDano();
    if (!dano)
        return;
    const QString texto = dano->guardado.isEmpty()
                              ? textoRepertorio(QStringLiteral("erroArquivoMantido")).arg(repertorio.getCaminho(), dano->falha)
                              : textoRepertorio(QStringLiteral("erroArquivoGuardado"))
                                    .arg(repertorio.getCaminho(), dano->falha, dano->guardado);
    CaixaMensagem::mostrar(QGuiApplication::applicationDisplayName(), texto);
}

void ProcessadorAbaMetronomo::mostrarPreset()
{
    QLabel* rotulo = formPrincipal->lblMetronomoRepertorio;
    rotulo->setText(rotulo->fontMetrics().elidedText(preset, Qt::ElideRight, rotulo->width()));
    // A screen reader rereads the display, which names the whole preset.
    QAccessibleEvent visor(formPrincipal->panelMetronomoRepertorio, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&visor);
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
