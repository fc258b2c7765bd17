// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/FiguraPrograma.h"

#include "platform/ImagemJpeg.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

const QString pastaArte = QStringLiteral(":/arte/");

QImage lerJpeg(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? decodificarJpeg(arquivo.readAll()) : QImage();
}

}  // namespace

int razaoFiguras()
{
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
}

QImage figuraPrograma(const QString& nome)
{
    if (razaoFiguras() == 1)
        return QImage(pastaArte + nome + QStringLiteral(".png"));
    QImage figura(pastaArte + nome + QStringLiteral("@2x.png"));
    figura.setDevicePixelRatio(2);
    return figura;
}

QImage faceEscalada(const QImage& face)
{
    if (face.isNull() || razaoFiguras() == 1)
        return face;
    // The program keeps a copy of each face it ships at ratio 1; decoded by the
    // same decoder as the language's picture, the same face gives the same pixels.
    const QStringList faces = QDir(pastaArte).entryList({QStringLiteral("face-*.jpg")}, QDir::Files);
    for (const QString& nome : faces) {
        if (nome.endsWith(QLatin1String("@2x.jpg")) || lerJpeg(pastaArte + nome) != face)
            continue;
        QImage detalhada = lerJpeg(pastaArte + nome.chopped(4) + QStringLiteral("@2x.jpg"));
        if (detalhada.size() != face.size() * 2)
            return face;
        detalhada.setDevicePixelRatio(2);
        return detalhada;
    }
    return face;
}
