// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AcessivelPrincipal.h"

#include "banners/ReprodutorFlash.h"
#include "controls/AcessivelBotaoImagem.h"
#include "controls/CliqueSimulado.h"
#include "controls/ImagemGiratoria.h"
#include "controls/LinhaBatidas.h"
#include "controls/Orvelbutton3d.h"
#include "ui/Fprincipal.h"
#include "ui/ProcessadorAbaMetronomo.h"
#include "ui/TextosAcessiveis.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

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
            j->btnMetronomoRepertorio, j->panelMetronomoRepertorio,
            j->btnMetronomoSelecionar, j->btnMetronomoSelecionarTAP, j->btnMetronomoIniciar,
            j->btnMetronomoParar,      j->btnMetronomoTAPClique,  j->panelMetronomoBatida,
            j->panelMetronomoCompasso, j->comboCompassoMetronomo, j->linhaBatidas,
            j->comboSubdivisaoMetronomo, j->comboKitMetronomo, j->sliderVolumeMetronomo,
            j->btnMetronomoSons,       j->panelMetronomoPratica,  j->btnMetronomoPratica,
            j->flash};
}

// A control whose children, for the reader, are the widgets filhos() lists, in that order.
class AcessivelComFilhos : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(filhos().size()); }

    QAccessibleInterface* child(int indice) const override
    {
        const QList<QWidget*> lista = filhos();
        return indice >= 0 && indice < lista.size() ? QAccessible::queryAccessibleInterface(lista.at(indice))
                                                    : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        return filho ? static_cast<int>(filhos().indexOf(filho->object())) : -1;
    }

protected:
    virtual QList<QWidget*> filhos() const = 0;
};

class AcessivelJanelaPrincipal : public AcessivelComFilhos {
public:
    explicit AcessivelJanelaPrincipal(TformPrincipal* janela) : AcessivelComFilhos(janela, QAccessible::Window) {}

protected:
    QList<QWidget*> filhos() const override { return controlesLegiveis(static_cast<TformPrincipal*>(widget())); }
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

// A display read as a whole: its value in the words of the language's chaveValor
// ("%1 BPM"), and what it shows as its description.
class AcessivelVisor : public AcessivelSemFilhos {
public:
    AcessivelVisor(QWidget* painel, QLabel* visor, const char* chaveValor, const char* chaveDescricao)
        : AcessivelSemFilhos(painel, QAccessible::StaticText), visor(visor), chaveValor(chaveValor),
          chaveDescricao(chaveDescricao)
    {
    }

    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Name)
            return nomeAcessivel(QLatin1String(chaveValor)).arg(visor->text());
        if (tipo == QAccessible::Description)
            return nomeAcessivel(QLatin1String(chaveDescricao));
        return AcessivelSemFilhos::text(tipo);
    }

private:
    QLabel* visor;
    const char* chaveValor;
    const char* chaveDescricao;
};

// The current preset's name, whole however the face cuts it short.
class AcessivelPreset : public AcessivelSemFilhos {
public:
    explicit AcessivelPreset(QWidget* painel) : AcessivelSemFilhos(painel, QAccessible::StaticText) {}

    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Name) {
            const ProcessadorAbaMetronomo* painel = ProcessadorAbaMetronomo::existente();
            const QString preset = painel ? painel->getPreset() : QString();
            return preset.isEmpty() ? nomeAcessivel(QStringLiteral("semRepertorio"))
                                    : nomeAcessivel(QStringLiteral("valorRepertorio")).arg(preset);
        }
        if (tipo == QAccessible::Description)
            return nomeAcessivel(QStringLiteral("panelMetronomoRepertorio"));
        return AcessivelSemFilhos::text(tipo);
    }
};

// The beat row: a group of the marks of the bar's beats, beat 1 first.
class AcessivelLinhaBatidas : public AcessivelComFilhos {
public:
    explicit AcessivelLinhaBatidas(LinhaBatidas* linha) : AcessivelComFilhos(linha, QAccessible::Grouping) {}

protected:
    QList<QWidget*> filhos() const override
    {
        const auto* linha = static_cast<LinhaBatidas*>(widget());
        return linha->marcas().mid(0, linha->acentos().batidas());
    }
};

// A beat's mark: a button named by its beat, whose press sets the next level,
// with the level as its value: the lamps it lights, 3 for strong to 0 for silent.
class AcessivelMarcaBatida : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AcessivelMarcaBatida(MarcaBatida* marca) : QAccessibleWidget(marca, QAccessible::Button) {}

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    QString text(QAccessible::Text tipo) const override
    {
        switch (tipo) {
        case QAccessible::Name: return nomeAcessivel(QStringLiteral("marcaBatida")).arg(marca()->batida() + 1);
        case QAccessible::Value: return textoNivel();
        case QAccessible::Description:
            return comTeclas(textoNivel(), textoTecla(QStringLiteral("marcaBatida")));
        default: return QAccessibleWidget::text(tipo);
        }
    }

    QVariant currentValue() const override { return lampadas(marca()->nivel()); }
    QVariant minimumValue() const override { return lampadas(NivelAcento::mudo); }
    QVariant maximumValue() const override { return lampadas(NivelAcento::forte); }
    QVariant minimumStepSize() const override { return 1; }

    void setCurrentValue(const QVariant& valor) override
    {
        ProcessadorAbaMetronomo* painel = ProcessadorAbaMetronomo::existente();
        const int lampadasPedidas = valor.toInt();
        if (!painel || lampadasPedidas < lampadas(NivelAcento::mudo) || lampadasPedidas > lampadas(NivelAcento::forte))
            return;
        Acentos acentos = painel->getAcentos();
        acentos.setNivel(marca()->batida(), static_cast<NivelAcento>(lampadas(NivelAcento::forte) - lampadasPedidas));
        painel->setAcentos(acentos);
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& acao) override
    {
        if (acao == pressAction())
            clicarComoMouse(widget());
        else
            QAccessibleWidget::doAction(acao);
    }

private:
    static int lampadas(NivelAcento nivel) { return static_cast<int>(NivelAcento::mudo) - static_cast<int>(nivel); }

    MarcaBatida* marca() const { return static_cast<MarcaBatida*>(widget()); }

    QString textoNivel() const
    {
        static constexpr std::array<const char*, 4> chaves = {"nivelForte", "nivelNormal", "nivelSuave", "nivelMudo"};
        return textoPainel(QLatin1String(chaves.at(static_cast<std::size_t>(marca()->nivel()))));
    }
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
    if (classe == QLatin1String("MarcaBatida"))
        return new AcessivelMarcaBatida(static_cast<MarcaBatida*>(controle));
    TformPrincipal* janela = janelaDe(controle);
    if (!janela)
        return nullptr;
    if (controle == janela->btnMetronomoBMP)
        return new AcessivelBotaoTempo(janela->btnMetronomoBMP);
    if (controle == janela->linhaBatidas)
        return new AcessivelLinhaBatidas(janela->linhaBatidas);
    if (controle == janela->panelMetronomoBPM)
        return new AcessivelVisor(janela->panelMetronomoBPM, janela->lblMetronomoBPM, "valorTempo", "lblMetronomoBPM");
    if (controle == janela->panelMetronomoPratica)
        return new AcessivelVisor(janela->panelMetronomoPratica, janela->lblMetronomoPratica, "valorPratica",
                                  "panelMetronomoPratica");
    if (controle == janela->panelMetronomoRepertorio)
        return new AcessivelPreset(janela->panelMetronomoRepertorio);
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
                                      janela->btnMetronomoBMP,        janela->comboCompassoMetronomo,
                                      janela->comboSubdivisaoMetronomo, janela->comboKitMetronomo,
                                      janela->sliderVolumeMetronomo,  janela->btnMetronomoSons,
                                      janela->btnMetronomoPratica,    janela->btnMetronomoRepertorio};
    for (QWidget* controle : nomeados) {
        controle->setAccessibleName(nomeAcessivel(controle->objectName()));
        controle->setToolTip(comTeclas(controle->accessibleName(), textoTecla(controle->objectName())));
    }
    for (QWidget* controle : {janela->panelMetronomoBatida, janela->panelMetronomoCompasso,
                              static_cast<QWidget*>(janela->linhaBatidas), static_cast<QWidget*>(janela->flash)})
        controle->setAccessibleName(nomeAcessivel(controle->objectName()));
    janela->panelMetronomoPratica->setToolTip(comTeclas(nomeAcessivel(QStringLiteral("panelMetronomoPratica")),
                                                        textoTecla(QStringLiteral("panelMetronomoPratica"))));
    janela->panelMetronomoRepertorio->setToolTip(comTeclas(nomeAcessivel(QStringLiteral("panelMetronomoRepertorio")),
                                                           textoTecla(QStringLiteral("panelMetronomoRepertorio"))));
    for (QWidget* marca : janela->linhaBatidas->marcas()) {
        const QString nome =
            nomeAcessivel(QStringLiteral("marcaBatida")).arg(static_cast<MarcaBatida*>(marca)->batida() + 1);
        marca->setToolTip(comTeclas(nome, textoTecla(QStringLiteral("marcaBatida"))));
    }
    // A list is named by the label it belongs to; the face paints that label,
    // so this one stays hidden and only tells its name.
    for (auto [lista, nome] : {std::pair{janela->comboCompassoMetronomo, "lblCompassoMetronomo"},
                               std::pair{janela->comboSubdivisaoMetronomo, "lblSubdivisaoMetronomo"},
                               std::pair{janela->comboKitMetronomo, "lblKitMetronomo"}}) {
        auto* rotulo = new QLabel(lista->accessibleName(), janela);
        rotulo->setObjectName(QLatin1String(nome));
        rotulo->setBuddy(lista);
        rotulo->hide();
    }
}
