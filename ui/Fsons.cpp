// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Fsons.h"

#include "controls/SemAviso.h"
#include "ui/ProcessadorAbaMetronomo.h"
#include "ui/TextosAcessiveis.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>

namespace {

// Lets the user set the kit, the volumes and the swing, and sends each change to the panel at
// once. The kit and volume controls meet in mudarSonoridade, which sends them together, while the
// swing goes separately into the panel's Subdivisao. In the other direction painelMudou sets the
// controls with their signals held back, so that showing a value does not send it again. The
// constructor keeps the opening values for reject and must call concluir last, because that call
// fills the controls through painelMudou.
ProcessadorAbaMetronomo* painel()
{
    return ProcessadorAbaMetronomo::getInstancia();
}

// The texts of the loudness rows, by Som.
constexpr std::array<const char*, 4> rotulosIntensidade = {"lblForte", "lblNormal", "lblSuave", "lblSubdivisao"};

QString textoPercentual(int percentual)
{
    return nomeAcessivel(QStringLiteral("valorVolume")).arg(percentual);
}

// The swing amount with the ratio of the two halves of the beat it gives.
QString textoSwing(int percentual)
{
    // An amount of 50 gives 50/50, shown as 1.0, and 75 gives 75/25, shown as 3.0. The amount must
    // stay below 100, where the divisor would be zero.
    const double razao = percentual / double(100 - percentual);
    return textoSons(QStringLiteral("valorSwing")).arg(percentual).arg(razao, 0, 'f', 1);
}

void mostrarSemAviso(QSlider* controle, int valor)
{
    semAviso(controle, [valor](QSlider* deslizante) { deslizante->setValue(valor); });
}

}  // namespace

TformSons::TformSons(QWidget* pai)
    : JanelaAjustes(pai, QStringLiteral("formSons"), textoSons),
      sonoridadeInicial(painel()->getSonoridade()),
      swingInicial(painel()->getSubdivisao().swing())
{
    listaKits = new QComboBox(this);
    listaKits->setObjectName(QStringLiteral("listaKits"));
    // Added in the order of kits, so the row number is the kit index that getKit and setKit use.
    for (const Kit& kit : kits)
        listaKits->addItem(textoPainel(QStringLiteral("kit_") + QLatin1String(kit.chave)));
    adicionarLinha(QStringLiteral("lblKit"), listaKits, nullptr);
    // Connected only after filling: the first item added moves the index from -1 to 0, and that
    // signal would run mudarSonoridade before the sliders exist.
    connect(listaKits, &QComboBox::currentIndexChanged, this, [this] { mudarSonoridade(); });

    volume = adicionarPercentual("lblVolume", 0, 100, textoPercentual);
    connect(volume, &QSlider::valueChanged, this, [this] { mudarSonoridade(); });

    adicionarTitulo(QStringLiteral("lblIntensidades"));
    // The same som picks the label, the slider and, cast to Som, the loudness in the panel, so the
    // three must share one order.
    for (std::size_t som = 0; som < intensidades.size(); ++som) {
        intensidades[som] = adicionarPercentual(rotulosIntensidade[som], 0, 100, textoPercentual);
        connect(intensidades[som], &QSlider::valueChanged, this, [this] { mudarSonoridade(); });
    }

    swing = adicionarPercentual("lblSwing", Subdivisao::swingReto, Subdivisao::swingMaximo, textoSwing);
    // Connected after the range is set, since a minimum above 0 moves the slider's value and would
    // send it to the panel. Only the amount is replaced; the type of division is read afresh at
    // each change.
    connect(swing, &QSlider::valueChanged, this, [](int percentual) {
        painel()->setSubdivisao(Subdivisao(painel()->getSubdivisao().tipo(), percentual));
    });

    concluir();
}

void TformSons::reject()
{
    // What was set when the window opened, the swing on whatever division now plays.
    painel()->setSonoridade(sonoridadeInicial);
    painel()->setSubdivisao(Subdivisao(painel()->getSubdivisao().tipo(), swingInicial));
    JanelaAjustes::reject();
}

QSlider* TformSons::adicionarPercentual(const char* chave, int minimo, int maximo, QString (*texto)(int))
{
    auto* controle = new QSlider(Qt::Horizontal, this);
    controle->setObjectName(QLatin1String(chave));
    controle->setRange(minimo, maximo);
    controle->setMinimumWidth(160);
    auto* valor = new QLabel(this);
    // As wide as its widest text, so the sliders do not shift as values change.
    valor->setMinimumWidth(valor->fontMetrics().horizontalAdvance(texto(maximo) + QStringLiteral("00")));
    // Copied into the lambda, which outlives this call; a reference into percentuais would dangle
    // once the vector grows.
    const Percentual percentual{controle, valor, texto};
    connect(controle, &QSlider::valueChanged, valor, [percentual] { percentual.mostrar(); });
    percentuais.push_back(percentual);
    adicionarLinha(QLatin1String(chave), controle, valor);
    return controle;
}

void TformSons::painelMudou()
{
    const Sonoridade sonoridade = painel()->getSonoridade();
    semAviso(listaKits, [&](QComboBox* lista) { lista->setCurrentIndex(sonoridade.getKit()); });
    mostrarSemAviso(volume, sonoridade.getVolume());
    for (std::size_t som = 0; som < intensidades.size(); ++som)
        mostrarSemAviso(intensidades[som], sonoridade.getIntensidade(static_cast<Som>(som)));
    mostrarSemAviso(swing, painel()->getSubdivisao().swing());
    // The sliders' signals were held back, and with them their texts.
    for (const Percentual& percentual : percentuais)
        percentual.mostrar();
}

void TformSons::Percentual::mostrar() const
{
    valor->setText(texto(controle->value()));
}

void TformSons::mudarSonoridade()
{
    // Starts from the panel's value, so whatever this window does not set is kept. All the
    // controls are then read, whichever one changed, so they must already show the panel's values.
    Sonoridade sonoridade = painel()->getSonoridade();
    sonoridade.setKit(listaKits->currentIndex());
    sonoridade.setVolume(volume->value());
    for (std::size_t som = 0; som < intensidades.size(); ++som)
        sonoridade.setIntensidade(static_cast<Som>(som), intensidades[som]->value());
    painel()->setSonoridade(sonoridade);
}
