#include "ui/AcessivelPrincipal.h"

#include "banners/ReprodutorFlash.h"
#include "controls/AcessivelBotaoImagem.h"
#include "controls/ImagemGiratoria.h"
#include "controls/Orvelbutton3d.h"
#include "ui/Fprincipal.h"
#include "ui/ProcessadorAbaMetronomo.h"
#include "ui/TextosAcessiveis.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace {

TformPrincipal* janelaDe(const QWidget* controle)
{
    return qobject_cast<TformPrincipal*>(controle->window());
}

// The window's meaningful controls in reading order. The pictures that only
// dress the face (its background, the needle, the wells behind the knob and
// the display) are left out, and so are the panels that merely group.
QList<QWidget*> controlesLegiveis(const TformPrincipal* j)
{
    return {j->btnMenosTempo,          j->panelMetronomoBPM,      j->btnMaisTempo,
            j->btnMetronomoBMP,        j->OrvelButton3Dclose,     j->OrvelButton3Dminimize,
            j->btnMetronomoSelecionar, j->btnMetronomoSelecionarTAP, j->btnMetronomoIniciar,
            j->btnMetronomoParar,      j->btnMetronomoTAPClique,  j->panelMetronomoBatida,
            j->panelMetronomoCompasso, j->comboCompassoMetronomo, j->flash};
}

class AcessivelJanelaPrincipal : public QAccessibleWidget {
public:
    explicit AcessivelJanelaPrincipal(TformPrincipal* janela) : QAccessibleWidget(janela, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(controles().size()); }

    QAccessibleInterface* child(int indice) const override
    {
        const QList<QWidget*> lista = controles();
        return indice >= 0 && indice < lista.size() ? QAccessible::queryAccessibleInterface(lista.at(indice))
                                                    : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        return filho ? static_cast<int>(controles().indexOf(filho->object())) : -1;
    }

private:
    QList<QWidget*> controles() const { return controlesLegiveis(static_cast<TformPrincipal*>(widget())); }
};

// A control that lies in a grouping panel but belongs, for the reader, to the
// window itself.
class AcessivelNaJanela : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }
};

// A control read as a whole: its inner pictures are not told apart.
class AcessivelSemFilhos : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// The knob: a slider over its sweep whose value reads "N BPM". Values set by
// assistive technology turn it as keys and the wheel do.
class AcessivelBotaoTempo : public AcessivelNaJanela, public QAccessibleValueInterface {
public:
    explicit AcessivelBotaoTempo(ImagemGiratoria* botao) : AcessivelNaJanela(botao, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return AcessivelNaJanela::interface_cast(tipo);
    }

    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Value) {
            const ProcessadorAbaMetronomo* painel = ProcessadorAbaMetronomo::existente();
            return painel ? nomeAcessivel(QStringLiteral("valorTempo")).arg(painel->getTempo()) : QString();
        }
        return AcessivelNaJanela::text(tipo);
    }

    QVariant currentValue() const override { return valor(&ProcessadorAbaMetronomo::getTempo); }
    QVariant minimumValue() const override { return valor(&ProcessadorAbaMetronomo::getTempoMinimo); }
    QVariant maximumValue() const override { return valor(&ProcessadorAbaMetronomo::getTempoMaximo); }
    QVariant minimumStepSize() const override { return 1; }

    void setCurrentValue(const QVariant& valorNovo) override
    {
        if (ProcessadorAbaMetronomo* painel = ProcessadorAbaMetronomo::existente())
            painel->girarBotao(valorNovo.toInt() - painel->getTempo());
    }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + AcessivelNaJanela::actionNames();
    }

    void doAction(const QString& acao) override
    {
        ProcessadorAbaMetronomo* painel = ProcessadorAbaMetronomo::existente();
        if (painel && acao == increaseAction())
            painel->girarBotao(1);
        else if (painel && acao == decreaseAction())
            painel->girarBotao(-1);
        else
            AcessivelNaJanela::doAction(acao);
    }

private:
    static QVariant valor(int (ProcessadorAbaMetronomo::*leitura)() const)
    {
        const ProcessadorAbaMetronomo* painel = ProcessadorAbaMetronomo::existente();
        return painel ? QVariant((painel->*leitura)()) : QVariant();
    }
};

// The tempo display, read as a whole: its number of beats per minute.
class AcessivelVisor : public AcessivelSemFilhos {
public:
    AcessivelVisor(QWidget* painel, QLabel* visor) : AcessivelSemFilhos(painel, QAccessible::StaticText), visor(visor)
    {
    }

    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Name)
            return nomeAcessivel(QStringLiteral("valorTempo")).arg(visor->text());
        if (tipo == QAccessible::Description)
            return nomeAcessivel(QStringLiteral("lblMetronomoBPM"));
        return AcessivelSemFilhos::text(tipo);
    }

private:
    QLabel* visor;
};

QAccessibleInterface* botaoImagem(TOrvelButton3D* botao)
{
    TformPrincipal* janela = janelaDe(botao);
    // A mode key is checked while the picture of its selected state covers it.
    QWidget* selecionado = nullptr;
    if (janela && botao == janela->btnMetronomoSelecionar)
        selecionado = janela->btnMetronomoSelecionado;
    else if (janela && botao == janela->btnMetronomoSelecionarTAP)
        selecionado = janela->btnTapSelecionado;
    if (!selecionado)
        return new AcessivelBotaoImagem(botao);
    return new AcessivelBotaoImagem(botao, [selecionado, janela] { return selecionado->isVisibleTo(janela); });
}

QAccessibleInterface* fabrica(const QString& classe, QObject* objeto)
{
    auto* controle = qobject_cast<QWidget*>(objeto);
    if (!controle)
        return nullptr;
    if (classe == QLatin1String("TformPrincipal"))
        return new AcessivelJanelaPrincipal(static_cast<TformPrincipal*>(controle));
    if (classe == QLatin1String("TOrvelButton3D"))
        return botaoImagem(static_cast<TOrvelButton3D*>(controle));
    if (classe == QLatin1String("ReprodutorFlash"))
        return new AcessivelSemFilhos(controle, QAccessible::Graphic);
    TformPrincipal* janela = janelaDe(controle);
    if (!janela)
        return nullptr;
    if (controle == janela->btnMetronomoBMP)
        return new AcessivelBotaoTempo(janela->btnMetronomoBMP);
    if (controle == janela->panelMetronomoBPM)
        return new AcessivelVisor(janela->panelMetronomoBPM, janela->lblMetronomoBPM);
    if (controle == janela->panelMetronomoBatida || controle == janela->panelMetronomoCompasso)
        return new AcessivelSemFilhos(controle, QAccessible::Indicator);
    return nullptr;
}

}  // namespace

void instalarAcessibilidade()
{
    QAccessible::installFactory(fabrica);
}

void nomearControles(TformPrincipal* janela)
{
    for (TOrvelButton3D* tecla : {janela->btnMetronomoIniciar, janela->btnMetronomoParar, janela->btnMetronomoTAPClique})
        tecla->setToolTip(comTeclas(tecla->Text(), textoTecla(tecla->objectName())));
    const QList<QWidget*> nomeados = {janela->btnMetronomoSelecionar, janela->btnMetronomoSelecionarTAP,
                                      janela->OrvelButton3Dclose,     janela->OrvelButton3Dminimize,
                                      janela->btnMenosTempo,          janela->btnMaisTempo,
                                      janela->btnMetronomoBMP,        janela->comboCompassoMetronomo};
    for (QWidget* controle : nomeados) {
        controle->setAccessibleName(nomeAcessivel(controle->objectName()));
        controle->setToolTip(comTeclas(controle->accessibleName(), textoTecla(controle->objectName())));
    }
    for (QWidget* controle : {janela->panelMetronomoBatida, janela->panelMetronomoCompasso,
                              static_cast<QWidget*>(janela->flash)})
        controle->setAccessibleName(nomeAcessivel(controle->objectName()));
    // A list is named by the label it belongs to; the face paints that label,
    // so this one stays hidden and only tells its name.
    auto* rotulo = new QLabel(janela->comboCompassoMetronomo->accessibleName(), janela);
    rotulo->setObjectName(QStringLiteral("lblCompassoMetronomo"));
    rotulo->setBuddy(janela->comboCompassoMetronomo);
    rotulo->hide();
}
