// SPDX-License-Identifier: GPL-3.0-or-later
// Renders one SVG drawing of the artwork into a picture file at build time.
//
//   renderizar_arte ENTRADA.svg SAIDA LARGURA ALTURA [--textos ARQUIVO]
//                   [--def chave=texto]... [--fundo FUNDO.svg X Y | --recorte X Y]
//                   [--mascara] [--escala N]
//
// --textos  replaces every @chave@ of the drawing with the text of the line
//           "chave=texto" of a UTF-8 file; keys without a text become empty.
// --def     gives one such text on the command line: the states and sizes of
//           one drawing rendered into several pictures.
// --fundo   paints the drawing over the part of FUNDO.svg (rendered at its own
//           size, without texts) that lies under it at X, Y: opaque pictures
//           of controls then blend into the window face around them.
// --recorte renders the drawing at its own size and keeps the part at X, Y.
// --mascara writes the drawing's shape: black where it is painted, white
//           around, one bit per pixel.
// --escala  renders N device pixels per pixel: the picture of a screen with
//           that device pixel ratio. Sizes and positions stay in pixels.
// A SAIDA ending in .jpg is written as JPEG over black, anything else as PNG.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

using Textos = std::map<QString, QString>;

QByteArray lerArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + caminho.toStdString());
    return arquivo.readAll();
}

void definir(Textos& textos, const QString& linha)
{
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual > 0)
        textos[linha.left(igual).trimmed()] = linha.mid(igual + 1).trimmed();
}

void lerTextos(Textos& textos, const QString& caminho)
{
    for (const QString& linha : QString::fromUtf8(lerArquivo(caminho)).split(QLatin1Char('\n')))
        definir(textos, linha);
}

QByteArray comTextos(const QByteArray& svg, const Textos& textos)
{
    static const QRegularExpression marcador(QStringLiteral("@([A-Za-z0-9_]+)@"));
    const QString original = QString::fromUtf8(svg);
    QString montado;
    qsizetype depois = 0;
    for (const QRegularExpressionMatch& achado : marcador.globalMatch(original)) {
        montado += QStringView(original).mid(depois, achado.capturedStart() - depois);
        const auto texto = textos.find(achado.captured(1));
        if (texto != textos.end())
            montado += texto->second.toHtmlEscaped();
        depois = achado.capturedEnd();
    }
    montado += QStringView(original).mid(depois);
    return montado.toUtf8();
}

// An empty size renders the drawing at its own size; both in pixels, each
// rendered as escala device pixels.
QImage renderizar(const QByteArray& svg, QSize tamanho, const QString& nome, int escala)
{
    QSvgRenderer desenho(svg);
    if (!desenho.isValid())
        throw std::runtime_error("invalid SVG " + nome.toStdString());
    QImage figura((tamanho.isEmpty() ? desenho.defaultSize() : tamanho) * escala,
                  QImage::Format_ARGB32_Premultiplied);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                          QPainter::SmoothPixmapTransform);
    desenho.render(&pintor);
    return figura;
}

QImage mascara(const QImage& figura)
{
    QImage forma(figura.size(), QImage::Format_Mono);
    forma.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < figura.height(); ++y)
        for (int x = 0; x < figura.width(); ++x)
            forma.setPixel(x, y, qAlpha(figura.pixel(x, y)) >= 128 ? 1 : 0);
    return forma;
}

void gravar(QImage figura, const QString& caminho)
{
    const bool jpeg = caminho.endsWith(QLatin1String(".jpg"));
    if (jpeg) {
        QImage opaca(figura.size(), QImage::Format_RGB32);
        opaca.fill(Qt::black);
        QPainter(&opaca).drawImage(0, 0, figura);
        figura = opaca;
    }
    if (!figura.save(caminho, jpeg ? "JPEG" : "PNG", jpeg ? 95 : -1))
        throw std::runtime_error("cannot write " + caminho.toStdString());
}

int executar(const QStringList& argumentos)
{
    if (argumentos.size() < 5) {
        std::fputs("usage: renderizar_arte ENTRADA.svg SAIDA LARGURA ALTURA [--textos ARQUIVO] "
                   "[--def chave=texto]... [--fundo FUNDO.svg X Y | --recorte X Y] [--mascara] [--escala N]\n",
                   stderr);
        return 2;
    }
    const QString entrada = argumentos[1];
    const QString saida = argumentos[2];
    const QSize tamanho(argumentos[3].toInt(), argumentos[4].toInt());
    Textos textos;
    QString fundo;
    QPoint posicao;
    bool recortar = false;
    bool soForma = false;
    int escala = 1;
    for (qsizetype i = 5; i < argumentos.size(); ++i) {
        if (argumentos[i] == QLatin1String("--textos") && i + 1 < argumentos.size()) {
            lerTextos(textos, argumentos[++i]);
        } else if (argumentos[i] == QLatin1String("--def") && i + 1 < argumentos.size()) {
            definir(textos, argumentos[++i]);
        } else if (argumentos[i] == QLatin1String("--fundo") && i + 3 < argumentos.size()) {
            fundo = argumentos[i + 1];
            posicao = QPoint(argumentos[i + 2].toInt(), argumentos[i + 3].toInt());
            i += 3;
        } else if (argumentos[i] == QLatin1String("--recorte") && i + 2 < argumentos.size()) {
            recortar = true;
            posicao = QPoint(argumentos[i + 1].toInt(), argumentos[i + 2].toInt());
            i += 2;
        } else if (argumentos[i] == QLatin1String("--mascara")) {
            soForma = true;
        } else if (argumentos[i] == QLatin1String("--escala") && i + 1 < argumentos.size()) {
            escala = argumentos[++i].toInt();
            if (escala < 1)
                throw std::runtime_error("--escala needs a whole number from 1");
        } else {
            throw std::runtime_error("unknown option " + argumentos[i].toStdString());
        }
    }

    const QByteArray desenho = comTextos(lerArquivo(entrada), textos);
    const QRect area(posicao * escala, tamanho * escala);
    QImage figura = recortar ? renderizar(desenho, {}, entrada, escala).copy(area)
                             : renderizar(desenho, tamanho, entrada, escala);
    if (!fundo.isEmpty()) {
        const QImage face = renderizar(comTextos(lerArquivo(fundo), {}), {}, fundo, escala);
        QImage composta = face.copy(area);
        QPainter(&composta).drawImage(0, 0, figura);
        figura = composta;
    }
    gravar(soForma ? mascara(figura) : figura, saida);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication aplicacao(argc, argv);
    try {
        return executar(QCoreApplication::arguments());
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "renderizar_arte: %s\n", erro.what());
        return 1;
    }
}
