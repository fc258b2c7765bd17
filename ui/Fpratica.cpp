// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Fpratica.h"

#include "controls/SemAviso.h"
#include "engine/Andamento.h"
#include "ui/ProcessadorAbaMetronomo.h"
#include "ui/TextosAcessiveis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// A new trainer's target, this far from the knob's tempo.
constexpr int distanciaAlvo = 20;

// The panel is asked for at each use, so the window holds no pointer to it.
ProcessadorAbaMetronomo* painel()
{
    return ProcessadorAbaMetronomo::getInstancia();
}

// A target that far from the tempo, the way the trainer goes.
int alvoAlem(int tempo, bool sobe)
{
    // At tempo 100 the target is 120 going up and 80 going down. Near either end the clamp
    // shortens the distance, and at the limit itself the target equals the tempo.
    return std::clamp(tempo + (sobe ? distanciaAlvo : -distanciaAlvo), tempoMinimo, tempoMaximo);
}

QString texto(const char* chave)
{
    return textoPratica(QLatin1String(chave));
}

// The language's "%1 bars": the number stands where %1 does, between the rest.
void mostrarUnidade(QSpinBox* caixa, const QString& modelo)
{
    // The two characters of the mark are cut out: "%1 bars" has it at 0, which gives an empty
    // prefix and the suffix " bars". A text without the mark clears both, so the number stands
    // alone.
    const qsizetype lugar = modelo.indexOf(QLatin1String("%1"));
    caixa->setPrefix(lugar < 0 ? QString() : modelo.left(lugar));
    caixa->setSuffix(lugar < 0 ? QString() : modelo.mid(lugar + 2));
}

// The text comes back with its %1 still in it, for arg() or mostrarUnidade to place the number.
// Only 1 takes the singular; 0 would read as a plural.
QString textoCompassos(int quantos)
{
    return texto(quantos == 1 ? "unidadeCompasso" : "unidadeCompassos");
}

// A control and the text that names it, greyed out together.
void habilitar(QWidget* controle, bool habilitado)
{
    controle->setEnabled(habilitado);
    // The legend is found by its buddy among the labels that share the control's parent, so the
    // control must have a parent and its label must name it as buddy. A control without such a
    // label is simply enabled or disabled alone.
    for (QLabel* legenda : controle->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (legenda->buddy() == controle)
            legenda->setEnabled(habilitado);
    }
}

// For values that come from the panel or from the window's own code, as opposed to those the user
// enters.
void mostrarSemAviso(QSpinBox* caixa, int valor)
{
    semAviso(caixa, [valor](QSpinBox* numero) { numero->setValue(valor); });
}

void mostrarSemAviso(QComboBox* lista, int indice)
{
    semAviso(lista, [indice](QComboBox* itens) { itens->setCurrentIndex(indice); });
}

// In a musician's words: "+5 BPM every 4 bars up to 160".
QString resumoDe(const Treinador& treinador)
{
    // A trainer that is off has no step or target worth reading, so it leaves before either is
    // asked for.
    if (treinador.tipo() == Treinador::Tipo::desligado)
        return texto("resumoDesligado");
    // The direction lives in the sign of the step alone. It picks both the sign shown here and the
    // "up to" or "down to" wording further on.
    const bool sobe = treinador.passo() > 0;
    // The minus sign, not the hyphen.
    const QString sinal = sobe ? QStringLiteral("+") : QString(QChar(0x2212));
    // The number goes in without its own sign, or a step of -5 would show two of them.
    const QString variacao = sinal + QString::number(std::abs(treinador.passo()));
    QString mudanca;
    if (treinador.tipo() == Treinador::Tipo::rampa)
        mudanca = texto("resumoRampa").arg(variacao);
    else if (treinador.cadaCompassos() == 1)
        mudanca = texto("resumoPassosCompasso").arg(variacao);
    else
        mudanca = texto("resumoPassos").arg(variacao, QString::number(treinador.cadaCompassos()));
    // The sentence is built from the inside out: the change first, then the target around it, then
    // the repetition around both. A step of 5 every 4 bars up to 160 fills in "+5" and "4", then
    // "160".
    const QString ate = texto(sobe ? "resumoSobe" : "resumoDesce").arg(mudanca, QString::number(treinador.alvo()));
    return treinador.repetir() ? texto("resumoRepetir").arg(ate) : ate;
}

}  // namespace

// The three starting values are read from the panel before any control exists, so reject() can
// give back exactly what was set on opening. Each control gets its first value before its signal
// is connected; the other way round, filling the window would overwrite the panel's settings with
// these defaults.
TformPratica::TformPratica(QWidget* pai)
    : JanelaAjustes(pai, QStringLiteral("formPratica"), textoPratica),
      contagemInicial(painel()->getContagem()),
      treinadorInicial(painel()->getTreinador()),
      lacunaInicial(painel()->getLacuna())
{
    // The item's index is the number of bars: 0 is off, 1 is one bar, and so on up to
    // contagemMaxima. The index can therefore go to setContagem as it is.
    QStringList contagens{texto("desligado")};
    for (int barras = 1; barras <= contagemMaxima; ++barras)
        contagens << textoCompassos(barras).arg(barras);
    listaContagem = adicionarLista("lblContagem", contagens);
    // Connected after the items are in, because adding the first item to an empty list already
    // changes its index from -1 to 0 and signals it.
    connect(listaContagem, &QComboBox::currentIndexChanged, this,
            [](int barras) { painel()->setContagem(barras); });

    // Items in the order of the kinds of trainer.
    adicionarTitulo(QStringLiteral("lblTreinador"));
    listaTreinador = adicionarLista("lblTipoTreinador",
                                    {texto("desligado"), texto("treinadorPassos"), texto("treinadorRampa")});
    // Item 0 is up and item 1 is down; the handler below, painelMudou and mudarTreinador all count
    // on this order.
    listaSentido = adicionarLista("lblSentido", {texto("sentidoSobe"), texto("sentidoDesce")});
    // Until a trainer is on, values a musician may well start from.
    passo = adicionarNumero("lblPasso", 1, Treinador::passoMaximo);
    mostrarUnidade(passo, texto("unidadeBpm"));
    passo->setValue(5);
    cadaCompassos = adicionarNumero("lblCadaCompassos", 1, Treinador::compassosMaximos);
    cadaCompassos->setValue(4);
    porMinuto = adicionarNumero("lblPorMinuto", 1, Treinador::rampaMaxima);
    mostrarUnidade(porMinuto, texto("unidadeBpmMinuto"));
    porMinuto->setValue(2);
    alvo = adicionarNumero("lblAlvo", tempoMinimo, tempoMaximo);
    mostrarUnidade(alvo, texto("unidadeBpm"));
    // Aimed upwards because the direction list starts at its first item.
    alvo->setValue(alvoAlem(painel()->getTempo(), true));
    repetir = new QCheckBox(texto("chkRepetir"), this);
    repetir->setObjectName(QStringLiteral("chkRepetir"));
    // rowCount() is one past the last row, so the box gets a new row of its own.
    grade->addWidget(repetir, grade->rowCount(), 1, 1, 2);
    resumo = new QLabel(this);
    resumo->setObjectName(QStringLiteral("resumo"));
    QFont italico = resumo->font();
    italico.setItalic(true);
    resumo->setFont(italico);
    grade->addWidget(resumo, grade->rowCount(), 1, 1, 2);
    connect(listaTreinador, &QComboBox::currentIndexChanged, this, [this] { mudarTreinador(); });
    connect(listaSentido, &QComboBox::currentIndexChanged, this, [this] {
        // A target behind the tempo would leave nothing to practise: one ahead instead.
        const int tempo = painel()->getTempo();
        // With the tempo at 120 and a target of 140, turning to down finds 140 >= 120 and moves
        // the target to 100. A target equal to the tempo counts as behind, while one already ahead
        // is kept. It is moved before mudarTreinador reads the controls, so direction and target
        // reach the panel together.
        const bool sobe = listaSentido->currentIndex() == 0;
        if (sobe ? alvo->value() <= tempo : alvo->value() >= tempo)
            mostrarSemAviso(alvo, alvoAlem(tempo, sobe));
        mudarTreinador();
    });
    for (QSpinBox* numero : {passo, cadaCompassos, porMinuto, alvo})
        connect(numero, &QSpinBox::valueChanged, this, [this] { mudarTreinador(); });
    connect(repetir, &QCheckBox::toggled, this, [this] { mudarTreinador(); });

    // Items in the order of the kinds of gap.
    adicionarTitulo(QStringLiteral("lblLacuna"));
    listaLacuna = adicionarLista("lblTipoLacuna",
                                 {texto("desligado"), texto("lacunaAlternada"), texto("lacunaAleatoria")});
    tocar = adicionarNumero("lblTocar", 1, Lacuna::compassosMaximos);
    tocar->setValue(3);
    calar = adicionarNumero("lblCalar", 1, Lacuna::compassosMaximos);
    calar->setValue(1);
    probabilidade = adicionarNumero("lblProbabilidade", 0, 100);
    mostrarUnidade(probabilidade, texto("unidadePercentual"));
    probabilidade->setValue(25);
    connect(listaLacuna, &QComboBox::currentIndexChanged, this, [this] { mudarLacuna(); });
    for (QSpinBox* numero : {tocar, calar, probabilidade})
        connect(numero, &QSpinBox::valueChanged, this, [this] { mudarLacuna(); });

    concluir();
}

void TformPratica::reject()
{
    // All three go back whether or not they were touched, and before the base class does its own
    // part.
    painel()->setContagem(contagemInicial);
    painel()->setTreinador(treinadorInicial);
    painel()->setLacuna(lacunaInicial);
    JanelaAjustes::reject();
}

QComboBox* TformPratica::adicionarLista(const char* chave, const QStringList& itens)
{
    auto* lista = new QComboBox(this);
    // The one key names the control and also its row.
    lista->setObjectName(QLatin1String(chave));
    lista->addItems(itens);
    adicionarLinha(QLatin1String(chave), lista);
    return lista;
}

QSpinBox* TformPratica::adicionarNumero(const char* chave, int minimo, int maximo)
{
    auto* numero = new QSpinBox(this);
    numero->setObjectName(QLatin1String(chave));
    // The range has to come before the caller's first setValue: a spin box starts at 0 to 99 and
    // clamps to its range, so a target of 120 would be cut to 99.
    numero->setRange(minimo, maximo);
    adicionarLinha(QLatin1String(chave), numero);
    return numero;
}

// The way from the panel to the controls; mudarTreinador and mudarLacuna are the way back.
void TformPratica::painelMudou()
{
    mostrarSemAviso(listaContagem, painel()->getContagem());

    const Treinador treinador = painel()->getTreinador();
    mostrarSemAviso(listaTreinador, static_cast<int>(treinador.tipo()));
    if (treinador.tipo() != Treinador::Tipo::desligado) {
        // The signed step is split over two controls: -5 becomes the item for down and the number
        // 5.
        mostrarSemAviso(listaSentido, treinador.passo() > 0 ? 0 : 1);
        // Only the fields of the kind in use are written. A trainer by steps leaves the ramp's
        // rate as last shown, and the other way round.
        if (treinador.tipo() == Treinador::Tipo::passo) {
            mostrarSemAviso(passo, std::abs(treinador.passo()));
            mostrarSemAviso(cadaCompassos, treinador.cadaCompassos());
        } else {
            mostrarSemAviso(porMinuto, std::abs(treinador.passo()));
        }
        mostrarSemAviso(alvo, treinador.alvo());
        semAviso(repetir, [&](QCheckBox* marca) { marca->setChecked(treinador.repetir()); });
    }

    const Lacuna lacuna = painel()->getLacuna();
    mostrarSemAviso(listaLacuna, static_cast<int>(lacuna.tipo()));
    if (lacuna.tipo() == Lacuna::Tipo::alternada) {
        mostrarSemAviso(tocar, lacuna.tocar());
        mostrarSemAviso(calar, lacuna.calar());
    } else if (lacuna.tipo() == Lacuna::Tipo::aleatoria) {
        mostrarSemAviso(probabilidade, lacuna.probabilidade());
    }
    // Last, since it reads the kinds and bar counts just written into the controls.
    mostrarAplicaveis();
}

// Builds a whole new trainer from the controls at each change, so a handler need not say which one
// changed.
void TformPratica::mudarTreinador()
{
    const int sinal = listaSentido->currentIndex() == 0 ? 1 : -1;
    // Stays empty when the list's index matches no kind, such as the -1 of a list with nothing
    // selected; the panel then keeps its trainer.
    std::optional<Treinador> treinador;
    switch (static_cast<Treinador::Tipo>(listaTreinador->currentIndex())) {
    case Treinador::Tipo::desligado: treinador = Treinador(); break;
    case Treinador::Tipo::passo:
        treinador = Treinador::degraus(sinal * passo->value(), cadaCompassos->value(), alvo->value(),
                                       repetir->isChecked());
        break;
    case Treinador::Tipo::rampa:
        treinador = Treinador::rampa(sinal * porMinuto->value(), alvo->value(), repetir->isChecked());
        break;
    }
    // The controls' ranges are the trainer's own: every value they take makes one.
    if (treinador)
        painel()->setTreinador(*treinador);
}

void TformPratica::mudarLacuna()
{
    std::optional<Lacuna> lacuna;
    switch (static_cast<Lacuna::Tipo>(listaLacuna->currentIndex())) {
    case Lacuna::Tipo::desligada: lacuna = Lacuna(); break;
    // Only the fields of the chosen kind are read; the others keep their numbers on screen without
    // reaching the panel.
    case Lacuna::Tipo::alternada: lacuna = Lacuna::alternada(tocar->value(), calar->value()); break;
    case Lacuna::Tipo::aleatoria: lacuna = Lacuna::aleatoria(probabilidade->value()); break;
    }
    if (lacuna)
        painel()->setLacuna(*lacuna);
}

void TformPratica::mostrarAplicaveis()
{
    const auto tipoTreinador = static_cast<Treinador::Tipo>(listaTreinador->currentIndex());
    const bool treina = tipoTreinador != Treinador::Tipo::desligado;
    habilitar(listaSentido, treina);
    habilitar(passo, tipoTreinador == Treinador::Tipo::passo);
    habilitar(cadaCompassos, tipoTreinador == Treinador::Tipo::passo);
    habilitar(porMinuto, tipoTreinador == Treinador::Tipo::rampa);
    habilitar(alvo, treina);
    // The box carries its own text, so there is no separate label to grey out with it.
    repetir->setEnabled(treina);
    // Read from the panel and not from the controls, so the summary tells what is really set.
    resumo->setText(resumoDe(painel()->getTreinador()));

    const auto tipoLacuna = static_cast<Lacuna::Tipo>(listaLacuna->currentIndex());
    habilitar(tocar, tipoLacuna == Lacuna::Tipo::alternada);
    habilitar(calar, tipoLacuna == Lacuna::Tipo::alternada);
    habilitar(probabilidade, tipoLacuna == Lacuna::Tipo::aleatoria);

    // "1 bar", "4 bars": the unit follows the count.
    for (QSpinBox* numero : {cadaCompassos, tocar, calar})
        mostrarUnidade(numero, textoCompassos(numero->value()));
}
