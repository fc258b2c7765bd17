// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Orvelbutton3d.h"

#include <QFontMetrics>
#include <QPainter>

// Composes the button's face on a transparent canvas, from the released or pressed picture with
// the caption on top, and hands it to the base class through setImagem. Most text setters store
// their value and end in SetText, which recentres the centred axes and redraws the state that
// pressed names; mouse events and the picture setters go through SetPressed instead. textX and
// textY hold the released position, and the pressed offset is added only while drawing.
TOrvelButton3D::TOrvelButton3D(QWidget* pai) : ControleImagem(pai)
{
    setCursor(Qt::PointingHandCursor);
    resize(100, 27);
}

const QImage& TOrvelButton3D::PictureDown() const
{
    return pictureDown;
}

const QImage& TOrvelButton3D::PictureUp() const
{
    return pictureUp;
}

TOrvelButton3D::TOrvelButton3DStyle TOrvelButton3D::ButtonStyle() const
{
    return buttonStyle;
}

bool TOrvelButton3D::Pressed() const
{
    return pressed;
}

bool TOrvelButton3D::AutoControlPressing() const
{
    return autoControlPressing;
}

const QString& TOrvelButton3D::Text() const
{
    return text;
}

int TOrvelButton3D::TextX() const
{
    return textX;
}

int TOrvelButton3D::TextY() const
{
    return textY;
}

int TOrvelButton3D::TextPressedDepth() const
{
    return textPressedDepth;
}

const FonteTexto& TOrvelButton3D::TextFont() const
{
    return textFont;
}

bool TOrvelButton3D::TextCentered() const
{
    return textCentered;
}

bool TOrvelButton3D::TextCenteredX() const
{
    return textCenteredX;
}

bool TOrvelButton3D::TextCenteredY() const
{
    return textCenteredY;
}

bool TOrvelButton3D::TextStatic() const
{
    return textStatic;
}

const FonteTexto& TOrvelButton3D::TextShadedFont() const
{
    return textShadedFont;
}

bool TOrvelButton3D::TextShaded() const
{
    return textShaded;
}

void TOrvelButton3D::SetImagemPressionada(const QImage& figura)
{
    pictureDown = figura;
    // Leaves the button down. When the properties load in declaration order, SetImagemSolta
    // follows and brings it up again.
    SetPressed(true);
}

void TOrvelButton3D::SetImagemSolta(const QImage& figura)
{
    pictureUp = figura;
    // The size comes before centring and drawing, since both read it. A picture of 200 by 54
    // pixels at ratio 2 makes a button of 100 by 27.
    resize(figura.deviceIndependentSize().toSize());
    CentralizarCoordenadasTexto();
    SetPressed(false);
}

void TOrvelButton3D::SetButtonStyle(TOrvelButton3DStyle estilo)
{
    buttonStyle = estilo;
}

void TOrvelButton3D::SetAutoControlPressing(bool automatico)
{
    autoControlPressing = automatico;
}

void TOrvelButton3D::SetPressed(bool pressionado)
{
    // Draws even when the state does not change, which the picture setters need to show a new
    // picture. SoltarBotao and PressionarBotao only draw; the flag is kept here, and a later
    // redraw follows it.
    if (pressionado)
        PressionarBotao();
    else
        SoltarBotao();
    pressed = pressionado;
}

void TOrvelButton3D::SetText(const QString& texto)
{
    text = texto;
    if (textCenteredX || textCenteredY)
        CentralizarCoordenadasTexto();
    redesenhar();
}

void TOrvelButton3D::SetTextX(int x)
{
    // Centring goes off first, or the SetText below would compute textX again and lose x. The
    // other axis keeps its own mode.
    SetTextCenteredX(false);
    textX = x;
    SetText(text);
}

void TOrvelButton3D::SetTextY(int y)
{
    SetTextCenteredY(false);
    textY = y;
    SetText(text);
}

void TOrvelButton3D::SetTextDepth(int profundidade)
{
    textPressedDepth = profundidade;
    SetText(text);
}

void TOrvelButton3D::SetTextFont(const FonteTexto& fonte)
{
    textFont = fonte;
    SetText(text);
}

void TOrvelButton3D::SetTextCentered(bool centralizado)
{
    textCentered = centralizado;
    textCenteredX = centralizado;
    textCenteredY = centralizado;
    SetText(text);
}

void TOrvelButton3D::SetTextCenteredX(bool centralizado)
{
    textCenteredX = centralizado;
    // True only while both axes are centred.
    textCentered = centralizado && textCenteredY;
    SetText(text);
}

void TOrvelButton3D::SetTextCenteredY(bool centralizado)
{
    textCenteredY = centralizado;
    textCentered = centralizado && textCenteredX;
    SetText(text);
}

void TOrvelButton3D::SetTextStatic(bool estatico)
{
    textStatic = estatico;
}

void TOrvelButton3D::SetTextShadedFont(const FonteTexto& fonte)
{
    textShadedFont = fonte;
    SetText(text);
}

void TOrvelButton3D::SetTextShaded(bool sombreado)
{
    textShaded = sombreado;
    SetText(text);
}

void TOrvelButton3D::CentralizarCoordenadasTexto()
{
    // Measured in the caption's font alone; the shadow does not shift the centre. A caption 40
    // wide on a button 100 wide starts at 30.
    const QFontMetrics medidas(textFont.fonte);
    if (textCenteredX)
        textX = (width() - medidas.horizontalAdvance(text)) / 2;
    if (textCenteredY)
        textY = (height() - (text.isEmpty() ? 0 : medidas.height())) / 2;
}

void TOrvelButton3D::SoltarBotao()
{
    mostrarEstado(pictureUp, textX, textY);
}

void TOrvelButton3D::PressionarBotao()
{
    // With depth 1, a caption at (30, 5) is drawn at (31, 6). The stored position stays as it is,
    // so repeated presses do not add up.
    const int profundidade = textStatic ? 0 : textPressedDepth;
    mostrarEstado(pictureDown, textX + profundidade, textY + profundidade);
}

void TOrvelButton3D::ImprimirTexto(int x, int y)
{
    // Draws over what is already shown without erasing an earlier caption, and lasts only until
    // the next redraw.
    QImage tela = imagem().isNull() ? telaVazia() : imagem();
    if (tela.isNull())
        return;
    imprimirEm(tela, x, y);
    setImagem(tela);
}

void TOrvelButton3D::MouseDown(Qt::MouseButton botao, EstadoShift shift, int x, int y)
{
    if (autoControlPressing && botao == Qt::LeftButton) {
        // In hold style, the press that finds the button down only marks it for release, and
        // MouseUp raises it. The first click sets no mark, so its release leaves the button down.
        if (buttonStyle == bsHoldWhenPressed && pressed)
            liberacaoPendente = true;
        else
            SetPressed(true);
    }
    ControleImagem::MouseDown(botao, shift, x, y);
}

void TOrvelButton3D::MouseUp(Qt::MouseButton botao, EstadoShift shift, int x, int y)
{
    if (autoControlPressing && botao == Qt::LeftButton) {
        if (buttonStyle == bsDropWhenPressed) {
            SetPressed(false);
        } else if (liberacaoPendente) {
            SetPressed(false);
            liberacaoPendente = false;
        }
    }
    ControleImagem::MouseUp(botao, shift, x, y);
}

void TOrvelButton3D::mostrarEstado(const QImage& figura, int x, int y)
{
    QImage tela = telaVazia();
    // Without the state's picture the control stays empty, caption included.
    if (figura.isNull() || tela.isNull()) {
        setImagem(QImage());
        return;
    }
    // The temporary painter ends with this statement, which frees the canvas for the painter that
    // imprimirEm opens.
    QPainter(&tela).drawImage(0, 0, figura);
    imprimirEm(tela, x, y);
    setImagem(tela);
}

void TOrvelButton3D::redesenhar()
{
    if (pressed)
        PressionarBotao();
    else
        SoltarBotao();
}

void TOrvelButton3D::imprimirEm(QImage& tela, int x, int y) const
{
    QPainter pintor(&tela);
    const auto escrever = [&](const FonteTexto& fonte, int esquerda, int topo) {
        pintor.setFont(fonte.fonte);
        pintor.setPen(fonte.cor);
        // drawText takes the baseline, so the ascent of the font in use turns the top edge into
        // one.
        pintor.drawText(esquerda, topo + pintor.fontMetrics().ascent(), text);
    };
    // The shadow goes first, one unit right and down, so that the caption covers it.
    if (textShaded)
        escrever(textShadedFont, x + 1, y + 1);
    escrever(textFont, x, y);
}

QImage TOrvelButton3D::telaVazia() const
{
    // A fresh canvas the size of the control, showing nothing until drawn on;
    // none for a control of no size. It has the released picture's device
    // pixel ratio, so pictures and caption keep their detail.
    if (size().isEmpty())
        return {};
    // At ratio 2, a control of 100 by 27 gets a canvas of 200 by 54 pixels, while drawing still
    // uses the control's coordinates.
    const qreal razao = pictureUp.isNull() ? 1.0 : pictureUp.devicePixelRatio();
    QImage tela(size() * razao, QImage::Format_ARGB32_Premultiplied);
    tela.setDevicePixelRatio(razao);
    // A new QImage holds undefined pixels until it is filled.
    tela.fill(Qt::transparent);
    return tela;
}
