// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ImagemGiratoria.h"

#include <QPainter>

ImagemGiratoria::ImagemGiratoria(QWidget* pai) : ControleImagem(pai) {}

double ImagemGiratoria::Angle() const
{
    return angulo;
}

void ImagemGiratoria::SetAngle(double graus)
{
    // The needle is set many times a second, often to the angle it has.
    if (graus == angulo)
        return;
    angulo = graus;
    update();
}

bool ImagemGiratoria::contornoTransparente()
{
    const QImage& figura = imagem();
    if (figura.cacheKey() == figuraExaminada)
        return contornoVazio;
    figuraExaminada = figura.cacheKey();
    contornoVazio = figura.hasAlphaChannel();
    const int ultimaLinha = figura.height() - 1;
    const int ultimaColuna = figura.width() - 1;
    for (int x = 0; contornoVazio && x <= ultimaColuna; ++x)
        contornoVazio = qAlpha(figura.pixel(x, 0)) == 0 && qAlpha(figura.pixel(x, ultimaLinha)) == 0;
    for (int y = 0; contornoVazio && y <= ultimaLinha; ++y)
        contornoVazio = qAlpha(figura.pixel(0, y)) == 0 && qAlpha(figura.pixel(ultimaColuna, y)) == 0;
    return contornoVazio;
}

void ImagemGiratoria::pintar(QPainter& pintor)
{
    // Antialiasing smooths only the outline of the turned picture, and it
    // makes the drawing about six times dearer (and large enough to be spread
    // over Qt's thread pool, waking its threads at every frame of a knob drag).
    // Where the picture's edges are transparent, the outline is invisible.
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.setRenderHint(QPainter::Antialiasing, !contornoTransparente());
    pintor.translate(width() / 2.0, height() / 2.0);
    // Qt turns clockwise for positive angles on a screen whose y grows downwards.
    pintor.rotate(-angulo);
    const QSizeF tamanho = imagem().deviceIndependentSize();
    desenharFigura(pintor, QRectF(QPointF(-tamanho.width() / 2, -tamanho.height() / 2), tamanho));
}

bool ImagemGiratoria::cobreControle() const
{
    // Turned, the picture leaves corners of the control unpainted.
    return false;
}
