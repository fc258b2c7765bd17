// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/ControleImagem.h"
#include "controls/FonteTexto.h"

#include <QImage>
#include <QString>

// A push button made of two pictures, released and pressed, with an optional
// caption that sinks with the button and an optional shadow under the caption.
// Every setter redraws the current state into the control's picture, so the
// properties may be applied in their declaration order, as a form loads them.
class TOrvelButton3D : public ControleImagem {
    Q_OBJECT
    Q_PROPERTY(QImage _PictureDown READ PictureDown WRITE SetImagemPressionada)
    Q_PROPERTY(QImage _PictureUp READ PictureUp WRITE SetImagemSolta)
    Q_PROPERTY(TOrvelButton3DStyle _ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_PROPERTY(bool _Pressed READ Pressed WRITE SetPressed)
    Q_PROPERTY(bool _AutoControlPressing READ AutoControlPressing WRITE SetAutoControlPressing)
    Q_PROPERTY(QString _Text READ Text WRITE SetText)
    Q_PROPERTY(int _TextX READ TextX WRITE SetTextX)
    Q_PROPERTY(int _TextY READ TextY WRITE SetTextY)
    Q_PROPERTY(int _TextPressedDepth READ TextPressedDepth WRITE SetTextDepth)
    Q_PROPERTY(FonteTexto _TextFont READ TextFont WRITE SetTextFont)
    Q_PROPERTY(bool _TextCentered READ TextCentered WRITE SetTextCentered)
    Q_PROPERTY(bool _TextCenteredX READ TextCenteredX WRITE SetTextCenteredX)
    Q_PROPERTY(bool _TextCenteredY READ TextCenteredY WRITE SetTextCenteredY)
    Q_PROPERTY(bool _TextStatic READ TextStatic WRITE SetTextStatic)
    Q_PROPERTY(FonteTexto _TextShadedFont READ TextShadedFont WRITE SetTextShadedFont)
    Q_PROPERTY(bool _TextShaded READ TextShaded WRITE SetTextShaded)

public:
    // Drop: pressed while the left button is held. Hold: a toggle, pressed by
    // one click and released by the next.
    enum TOrvelButton3DStyle { bsDropWhenPressed, bsHoldWhenPressed };
    Q_ENUM(TOrvelButton3DStyle)

    explicit TOrvelButton3D(QWidget* pai = nullptr);

    const QImage& PictureDown() const;
    const QImage& PictureUp() const;
    TOrvelButton3DStyle ButtonStyle() const;
    bool Pressed() const;
    bool AutoControlPressing() const;
    const QString& Text() const;
    int TextX() const;
    int TextY() const;
    int TextPressedDepth() const;
    const FonteTexto& TextFont() const;
    bool TextCentered() const;
    bool TextCenteredX() const;
    bool TextCenteredY() const;
    bool TextStatic() const;
    const FonteTexto& TextShadedFont() const;
    bool TextShaded() const;

    void SetImagemPressionada(const QImage& figura);
    // Also gives the button the picture's size.
    void SetImagemSolta(const QImage& figura);
    // Plain fields: stored without a redraw.
    void SetButtonStyle(TOrvelButton3DStyle estilo);
    void SetAutoControlPressing(bool automatico);
    void SetPressed(bool pressionado);
    void SetText(const QString& texto);
    void SetTextX(int x);
    void SetTextY(int y);
    void SetTextDepth(int profundidade);
    void SetTextFont(const FonteTexto& fonte);
    void SetTextCentered(bool centralizado);
    void SetTextCenteredX(bool centralizado);
    void SetTextCenteredY(bool centralizado);
    // Shows at the next redraw.
    void SetTextStatic(bool estatico);
    void SetTextShadedFont(const FonteTexto& fonte);
    void SetTextShaded(bool sombreado);

    // Recomputes the caption's released position on the centred axes; negative
    // when the caption is larger than the button.
    void CentralizarCoordenadasTexto();
    void SoltarBotao();
    void PressionarBotao();
    // Draws the caption, top-left corner at (x, y), into the control's picture.
    void ImprimirTexto(int x, int y);

protected:
    void MouseDown(Qt::MouseButton botao, EstadoShift shift, int x, int y) override;
    void MouseUp(Qt::MouseButton botao, EstadoShift shift, int x, int y) override;

private:
    QImage pictureDown;
    QImage pictureUp;
    TOrvelButton3DStyle buttonStyle = bsDropWhenPressed;
    bool pressed = false;
    bool autoControlPressing = true;
    QString text;
    int textX = 0;
    int textY = 0;
    int textPressedDepth = 1;
    FonteTexto textFont;
    bool textCentered = true;
    bool textCenteredX = true;
    bool textCenteredY = true;
    bool textStatic = false;
    FonteTexto textShadedFont{.cor = Qt::white};
    bool textShaded = false;
    // A hold-style button that was down when pressed again comes up on release.
    bool liberacaoPendente = false;

    void mostrarEstado(const QImage& figura, int x, int y);
    void redesenhar();
    void imprimirEm(QImage& tela, int x, int y) const;
    QImage telaVazia() const;
};
