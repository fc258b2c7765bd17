// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/LinhaBatidas.h"

#include <QAccessible>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Draws a row of beat marks and reports clicks on them. A MarcaBatida is one column of lamps: its
// level sets how many are lit, and its light sets their colours. LinhaBatidas creates all its
// marks once, then shows, places and lights those the current accents need, and paints the numbers
// below them itself. A click only travels out as OnAlternar with the beat's index; the row's
// accents change through setAcentos.
constexpr int lampadas = 3;
// Pixels kept free under the marks: dispor takes them off the marks' height and paintEvent writes
// the numbers there.
constexpr int alturaNumero = 10;
constexpr int larguraMaxima = 18;

// How many of a mark's lamps its level lights.
int acesas(NivelAcento nivel)
{
    switch (nivel) {
    case NivelAcento::forte: return 3;
    case NivelAcento::normal: return 2;
    case NivelAcento::suave: return 1;
    case NivelAcento::mudo: return 0;
    }
    return 0;
}

// The two ends of a lamp's vertical gradient.
struct Cores {
    QColor topo;
    QColor base;
};

// The face's blue light, the beat lamp's green while the beat sounds, amber
// while a count-in counts it; the dark lamps of a sounding beat keep a trace
// of green, so a silent beat still shows where the bar is.
Cores coresLampada(bool acesa, MarcaBatida::Luz luz)
{
    switch (luz) {
    // The level is ignored here: all the lamps turn amber, so even a mute beat is seen in a
    // count-in.
    case MarcaBatida::Luz::contando: return {QColor(0xff, 0xd3, 0x7a), QColor(0xd0, 0x82, 0x1e)};
    case MarcaBatida::Luz::soando:
        return acesa ? Cores{QColor(0x9b, 0xff, 0xbf), QColor(0x2f, 0xb8, 0x64)}
                     : Cores{QColor(0x24, 0x45, 0x2c), QColor(0x14, 0x29, 0x1a)};
    case MarcaBatida::Luz::apagada: break;
    }
    return acesa ? Cores{QColor(0x6c, 0xc8, 0xff), QColor(0x25, 0x7e, 0xbd)}
                 : Cores{QColor(0x1d, 0x22, 0x28), QColor(0x14, 0x17, 0x1b)};
}

QColor corNumero(MarcaBatida::Luz luz)
{
    switch (luz) {
    case MarcaBatida::Luz::soando: return QColor(0x7d, 0xff, 0xa8);
    case MarcaBatida::Luz::contando: return QColor(0xff, 0xc8, 0x5a);
    case MarcaBatida::Luz::apagada: break;
    }
    return QColor(0x8e, 0x9a, 0xa6);
}

QFont fonteNumero()
{
    QFont fonte(QStringLiteral("DejaVu Sans"));
    // dispor measures with this same font, so its choice of which numbers fit matches what
    // paintEvent draws.
    fonte.setPixelSize(8);
    fonte.setBold(true);
    return fonte;
}

}  // namespace

// batida counts from zero and numero from one: beat 0 is stored as 1 and named marcaBatida1.
MarcaBatida::MarcaBatida(int batida, QWidget* pai) : QWidget(pai), numero(batida + 1)
{
    setObjectName(QStringLiteral("marcaBatida%1").arg(numero));
    setCursor(Qt::PointingHandCursor);
}

int MarcaBatida::batida() const
{
    return numero - 1;
}

NivelAcento MarcaBatida::nivel() const
{
    return nivelAtual;
}

// Repaints and announces only a real change. The announced value is mudo minus the level, so a
// mute mark reports 0.
void MarcaBatida::setNivel(NivelAcento nivel)
{
    if (nivel == nivelAtual)
        return;
    nivelAtual = nivel;
    update();
    // A screen reader tells the new level of the mark it is on.
    QAccessibleValueChangeEvent mudanca(this, static_cast<int>(NivelAcento::mudo) - static_cast<int>(nivel));
    QAccessible::updateAccessibility(&mudanca);
}

MarcaBatida::Luz MarcaBatida::luz() const
{
    return luzAtual;
}

// acender calls this on every mark, so the early return limits repainting to the marks whose light
// changed.
void MarcaBatida::setLuz(Luz nova)
{
    if (nova == luzAtual)
        return;
    luzAtual = nova;
    update();
}

void MarcaBatida::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    const qreal largura = width();
    const qreal alturaLampadas = height();
    constexpr qreal espaco = 2;
    // At height 34 each lamp gets (34 - 4) / 3 = 10 pixels, and the tops are 24, 12 and 0.
    const qreal alturaLampada = (alturaLampadas - espaco * (lampadas - 1)) / lampadas;
    const int quantas = acesas(nivelAtual);
    // Lit from the bottom up: a louder beat stands taller.
    for (int i = 0; i < lampadas; ++i) {
        const qreal topo = alturaLampadas - (i + 1) * alturaLampada - i * espaco;
        // The half-pixel inset centres the one-pixel outline on whole pixels, keeping it sharp and
        // inside the mark.
        const QRectF area(0.5, topo + 0.5, largura - 1, alturaLampada - 1);
        const Cores cores = coresLampada(i < quantas, luzAtual);
        QLinearGradient gradiente(area.topLeft(), area.bottomLeft());
        gradiente.setColorAt(0, cores.topo);
        gradiente.setColorAt(1, cores.base);
        pintor.setPen(QPen(QColor(0x0b, 0x0d, 0x10), 1));
        pintor.setBrush(gradiente);
        pintor.drawRoundedRect(area, 2, 2);
    }
}

void MarcaBatida::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        cliqueIniciado = true;
}

void MarcaBatida::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton || !cliqueIniciado)
        return;
    cliqueIniciado = false;
    // A release away from the mark drops the click; the flag is already cleared for the next
    // press.
    if (rect().contains(evento->position().toPoint()))
        Q_EMIT OnClick();
}

LinhaBatidas::LinhaBatidas(QWidget* pai) : QWidget(pai)
{
    for (int batida = 0; batida < Acentos::batidasMaximas; ++batida) {
        // The row is the marks' parent and so deletes them. Each lambda keeps its own copy of
        // batida.
        auto* marca = new MarcaBatida(batida, this);
        connect(marca, &MarcaBatida::OnClick, this, [this, batida] { Q_EMIT OnAlternar(batida); });
        todas.append(marca);
    }
    setAcentos(Acentos::padrao(4), 0);
}

const Acentos& LinhaBatidas::acentos() const
{
    return padrao;
}

void LinhaBatidas::setAcentos(const Acentos& acentos, int grupo)
{
    // Must be worked out before the members are overwritten. Only a new beat count or group size
    // moves the marks.
    const bool outroCompasso = acentos.batidas() != padrao.batidas() || grupo != tamanhoGrupo;
    padrao = acentos;
    tamanhoGrupo = grupo;
    for (int batida = 0; batida < todas.size(); ++batida) {
        MarcaBatida* marca = todas.at(batida);
        // Levels are read only for beats in the bar; hidden marks keep their old one.
        if (batida < padrao.batidas())
            marca->setNivel(padrao.nivel(batida));
        marca->setVisible(batida < padrao.batidas());
    }
    if (outroCompasso)
        dispor();
    // Checks the lit beat against the new bar: beat 5 goes dark when six beats become four.
    acender(batidaAtual, contagem);
}

int LinhaBatidas::atual() const
{
    return batidaAtual;
}

void LinhaBatidas::setAtual(int batida)
{
    acender(batida, false);
}

void LinhaBatidas::setContagem(int batida)
{
    acender(batida, true);
}

bool LinhaBatidas::contando() const
{
    return contagem;
}

void LinhaBatidas::acender(int batida, bool comoContagem)
{
    // An index outside the bar means no beat: in a bar of four, both 4 and -1 put out every light.
    const int nova = batida >= 0 && batida < padrao.batidas() ? batida : -1;
    // The marks repaint themselves; this repaints the numbers, whose colour follows the light.
    if (nova != batidaAtual || comoContagem != contagem)
        update();
    batidaAtual = nova;
    contagem = comoContagem && nova >= 0;
    const MarcaBatida::Luz acesa = contagem ? MarcaBatida::Luz::contando : MarcaBatida::Luz::soando;
    for (int i = 0; i < todas.size(); ++i)
        todas.at(i)->setLuz(i == batidaAtual ? acesa : MarcaBatida::Luz::apagada);
}

QList<QWidget*> LinhaBatidas::marcas() const
{
    return {todas.begin(), todas.end()};
}

void LinhaBatidas::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.setFont(fonteNumero());
    // passoNumeros comes from dispor: a step of 3 over twelve beats writes 1, 4, 7 and 10.
    for (int batida = 0; batida < padrao.batidas(); batida += passoNumeros) {
        const QRect marca = todas.at(batida)->geometry();
        pintor.setPen(corNumero(todas.at(batida)->luz()));
        pintor.drawText(QRect(marca.center().x() - 10, marca.bottom() + 1, 21, alturaNumero),
                        Qt::AlignHCenter | Qt::AlignBottom, QString::number(batida + 1));
    }
}

void LinhaBatidas::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    dispor();
}

void LinhaBatidas::dispor()
{
    const int quantas = padrao.batidas();
    // The width below is divided by this count.
    if (quantas == 0)
        return;
    // Closer together in the long bars, so twelve marks still fit; a wider
    // space between groups.
    const int espaco = quantas > 8 ? 2 : 4;
    const int espacoGrupo = tamanhoGrupo > 0 ? 2 * espaco : espaco;
    // Gaps between groups, none after the last. Twelve beats in threes give 11 / 3 = 3 group gaps
    // of 4 and 8 plain gaps of 2, so espacos is 28; at width 200 each mark is 172 / 12 = 14 wide
    // and the row starts at x = 2.
    const int grupos = tamanhoGrupo > 0 ? (quantas - 1) / tamanhoGrupo : 0;
    const int espacos = espaco * (quantas - 1 - grupos) + espacoGrupo * grupos;
    const int largura = std::min(larguraMaxima, (width() - espacos) / quantas);
    // Every number where the widest fits, else only those that open a group
    // (or every other one).
    const int larguraNumero = QFontMetrics(fonteNumero()).horizontalAdvance(QString::number(quantas));
    passoNumeros = larguraNumero <= largura + espaco ? 1 : (tamanhoGrupo > 0 ? tamanhoGrupo : 2);
    int x = (width() - quantas * largura - espacos) / 2;
    for (int batida = 0; batida < quantas; ++batida) {
        // Beats 3, 6 and 9 open a group in that example, matching the three gaps counted above.
        if (batida > 0)
            x += tamanhoGrupo > 0 && batida % tamanhoGrupo == 0 ? espacoGrupo : espaco;
        todas.at(batida)->setGeometry(x, 0, largura, height() - alturaNumero);
        x += largura;
    }
    // The numbers belong to the row's own painting and must follow the moved marks.
    update();
}
