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

void ImagemGiratoria::pintar(QPainter& pintor)
{
    pintor.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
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
