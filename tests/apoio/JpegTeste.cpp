// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/JpegTeste.h"

#include <QBuffer>
#include <QImage>

// Paints an image in one colour and encodes it as JPEG at quality 95 into a buffer in memory.
QByteArray jpegDeTeste(int largura, int altura, const QColor& cor)
{
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "JPG", 95);
    return bytes;
}
