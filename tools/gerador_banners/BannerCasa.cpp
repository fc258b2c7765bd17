// SPDX-License-Identifier: GPL-3.0-or-later
#include "BannerCasa.h"

#include "EscritorSwf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <numbers>

namespace {

constexpr int largura = 468;
constexpr int altura = 60;
constexpr int quadrosPorSegundo = 12;
// A swing every 6 frames; the loop holds eight of them.
constexpr int quadrosPorBatida = 6;
constexpr int quadrosNoCiclo = quadrosPorBatida * 8;
constexpr int quadrosBrilho = 16;
constexpr double amplitudePendulo = 24;
constexpr int larguraBrilho = 28;

// The pendulum's pivot.
constexpr QPointF pivo(36, 53);

// The texts lie right of the instrument.
constexpr double xTextos = 76;
constexpr double xFimTextos = largura - 10;

const QColor corTitulo(0xEC, 0xE4, 0xD0);
const QColor corDica(0xB4, 0xBA, 0xC2);
const QColor corDestaque(0xF2, 0xAA, 0x3C);
const QColor corTecla(0xE6, 0xE8, 0xEC);

enum Profundidade : std::uint16_t {
    profundidadeFundo = 1,
    profundidadeBrilho,
    profundidadePendulo,
};

void desenharCorpo(QPainter& p)
{
    // The metronome's case: a dark pyramid with a brass scale behind the pendulum.
    QPainterPath caixa;
    caixa.moveTo(24, 6);
    caixa.lineTo(48, 6);
    caixa.lineTo(60, 56);
    caixa.lineTo(12, 56);
    caixa.closeSubpath();
    QLinearGradient madeira(12, 0, 60, 0);
    madeira.setColorAt(0, QColor(0x2E, 0x1E, 0x16));
    madeira.setColorAt(0.45, QColor(0x5A, 0x3A, 0x26));
    madeira.setColorAt(1, QColor(0x26, 0x18, 0x11));
    p.setPen(QPen(QColor(0x0A, 0x08, 0x06), 1));
    p.setBrush(madeira);
    p.drawPath(caixa);

    QLinearGradient latao(30, 0, 42, 0);
    latao.setColorAt(0, QColor(0x8A, 0x6A, 0x2C));
    latao.setColorAt(0.5, QColor(0xE0, 0xC0, 0x70));
    latao.setColorAt(1, QColor(0x8A, 0x6A, 0x2C));
    p.setPen(Qt::NoPen);
    p.setBrush(latao);
    p.drawRoundedRect(QRectF(31, 11, 10, 36), 2, 2);
    p.setPen(QPen(QColor(0x3A, 0x2A, 0x10), 0.8));
    for (int i = 0; i < 8; ++i)
        p.drawLine(QPointF(32.5, 14 + i * 4.2), QPointF(i % 2 ? 35 : 37, 14 + i * 4.2));
}

// A key of the keyboard, drawn as a small key cap with its label; returns
// its width.
double desenharTecla(QPainter& p, double x, const QString& rotulo, const QFont& fonte)
{
    const double largura = std::max(16.0, QFontMetricsF(fonte).horizontalAdvance(rotulo) + 8);
    const QRectF tampa(x, 34, largura, 16);
    QLinearGradient face(0, tampa.top(), 0, tampa.bottom());
    face.setColorAt(0, QColor(0x4A, 0x4F, 0x58));
    face.setColorAt(1, QColor(0x33, 0x37, 0x3E));
    p.setPen(QPen(QColor(0x0C, 0x0D, 0x0F), 1));
    p.setBrush(face);
    p.drawRoundedRect(tampa.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QColor(255, 255, 255, 40));
    p.drawLine(QPointF(tampa.left() + 3, tampa.top() + 1.5), QPointF(tampa.right() - 3, tampa.top() + 1.5));
    p.setFont(fonte);
    p.setPen(corTecla);
    p.drawText(tampa.adjusted(0, 0, 0, -1), Qt::AlignCenter, rotulo);
    return largura;
}

void desenharTitulo(QPainter& p, const QString& marca)
{
    QFont titulo(QStringLiteral("DejaVu Sans"));
    titulo.setPixelSize(19);
    titulo.setBold(true);
    titulo.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(titulo);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(QPointF(xTextos + 1, 25), marca);
    p.setPen(corTitulo);
    p.drawText(QPointF(xTextos, 24), marca);
}

// The tip: text between asterisks in the highlight colour, text between
// brackets drawn as a key of the keyboard.
void desenharDica(QPainter& p, const QString& dica)
{
    QFont normal(QStringLiteral("DejaVu Sans"));
    normal.setPixelSize(11);
    QFont forte = normal;
    forte.setBold(true);
    QFont tecla = normal;
    tecla.setPixelSize(10);
    tecla.setBold(true);
    double x = xTextos;
    static const QRegularExpression trechos(QStringLiteral(R"(\[([^\]]+)\]|\*([^*]+)\*|([^[*]+))"));
    for (auto trecho = trechos.globalMatch(dica); trecho.hasNext();) {
        const QRegularExpressionMatch parte = trecho.next();
        if (parte.hasCaptured(1)) {
            x += desenharTecla(p, x, parte.captured(1), tecla) + 1;
            continue;
        }
        const bool destaque = parte.hasCaptured(2);
        const QString texto = destaque ? parte.captured(2) : parte.captured(3);
        const QFont& fonte = destaque ? forte : normal;
        p.setFont(fonte);
        p.setPen(destaque ? corDestaque : corDica);
        p.drawText(QPointF(x, 46), texto);
        x += QFontMetricsF(fonte).horizontalAdvance(texto);
    }
    if (x > xFimTextos)
        throw std::invalid_argument("the tip is too long for the banner");
}

// The panel behind everything: a vertical gradient in a dark frame, and a
// groove between the instrument and the text (each line of it reaches half a
// pixel past its ends, as a square-capped pen draws it).
const QList<QPair<std::uint8_t, CorSwf>> gradientePainel = {
    {0, {0x2B, 0x2E, 0x34}}, {128, {0x1E, 0x21, 0x25}}, {255, {0x14, 0x15, 0x18}}};
struct Traco {
    QRectF area;
    CorSwf cor;
};
constexpr CorSwf corMoldura{0, 0, 0, 200};
const Traco tracosPainel[] = {
    {{0, 0, largura, 1}, corMoldura},
    {{0, altura - 1, largura, 1}, corMoldura},
    {{0, 1, 1, altura - 2}, corMoldura},
    {{largura - 1, 1, 1, altura - 2}, corMoldura},
    {{67, 7.5, 1, altura - 15}, {0, 0, 0, 150}},
    {{68, 7.5, 1, altura - 15}, {255, 255, 255, 22}},
};

QColor corQt(CorSwf cor)
{
    return QColor(cor.r, cor.g, cor.b, cor.a);
}

// The panel as shapes, which the player fills at almost no cost.
void formarPainel(FormaSwf& forma)
{
    forma.retangulo(0, 0, largura, altura, forma.preenchimentoGradienteVertical(gradientePainel, 0, altura));
    for (const Traco& traco : tracosPainel) {
        const QRectF& r = traco.area;
        forma.retangulo(r.x(), r.y(), r.width(), r.height(), forma.preenchimentoSolido(traco.cor));
    }
}

// The whole strip as the painter draws it: the panel, then what desenhar adds.
QImage pintar(const std::function<void(QPainter&)>& desenhar = {})
{
    QImage imagem(largura, altura, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient painel(0, 0, 0, altura);
    for (const auto& [posicao, cor] : gradientePainel)
        painel.setColorAt(posicao / 255.0, corQt(cor));
    p.fillRect(imagem.rect(), painel);
    for (const Traco& traco : tracosPainel)
        p.fillRect(traco.area, corQt(traco.cor));
    if (desenhar)
        desenhar(p);
    return imagem;
}

// What pintura adds to fundo: its pixels where the two differ, opaque (the
// player shows a bitmap's partly transparent pixels darker than they were
// painted), and transparent elsewhere.
QImage diferenca(const QImage& pintura, const QImage& fundo)
{
    QImage camada(pintura.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pintura.height(); ++y) {
        for (int x = 0; x < pintura.width(); ++x) {
            const QRgb pixel = pintura.pixel(x, y);
            camada.setPixel(x, y, pixel == fundo.pixel(x, y) ? 0 : pixel);
        }
    }
    return camada;
}

// The smallest part of imagem that holds every pixel not wholly transparent.
QRect areaPintada(const QImage& imagem)
{
    QRect area;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            if (qAlpha(imagem.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The panel as shapes, then the instrument's case, the name and the tip, each
// a bitmap cut to what it covers: the player redraws the whole strip for every
// frame, and a bitmap costs it by its area.
std::uint16_t definirFundo(EscritorSwf& swf, const QString& marca, const QString& dica)
{
    FormaSwf forma;
    formarPainel(forma);
    const QImage painel = pintar();
    const std::function<void(QPainter&)> desenhos[] = {
        desenharCorpo,
        [&](QPainter& p) { desenharTitulo(p, marca); },
        [&](QPainter& p) { desenharDica(p, dica); },
    };
    for (const auto& desenho : desenhos) {
        const QImage camada = diferenca(pintar(desenho), painel);
        const QRect area = areaPintada(camada);
        forma.retangulo(area.x(), area.y(), area.width(), area.height(),
                        forma.preenchimentoBitmap(swf.definirBitmap(camada.copy(area)), area.x(), area.y()));
    }
    return swf.definirForma(forma);
}

std::uint16_t definirPendulo(EscritorSwf& swf)
{
    // Drawn about its pivot, pointing up; the movie turns it.
    FormaSwf forma;
    const int haste = forma.preenchimentoSolido({0xD2, 0xD6, 0xDC});
    forma.retangulo(-1, -44, 2, 44, haste);
    const int peso = forma.preenchimentoGradiente(
        {{0, {0x8A, 0x62, 0x1E}}, {128, {0xF0, 0xCC, 0x78}}, {255, {0x7A, 0x56, 0x18}}}, -6, 6);
    forma.poligono({{-4, -34}, {4, -34}, {6, -26}, {-6, -26}}, peso);
    const int eixo = forma.preenchimentoSolido({0x30, 0x30, 0x34});
    forma.circulo(0, 0, 2.5, eixo);
    return swf.definirForma(forma);
}

std::uint16_t definirBrilho(EscritorSwf& swf)
{
    // A faint slanted band of light that sweeps over the name now and then; a
    // translucent bitmap, which every renderer blends alike.
    QImage imagem(larguraBrilho, altura, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient luz(0, 0, larguraBrilho, 0);
    luz.setColorAt(0, QColor(255, 255, 255, 0));
    luz.setColorAt(0.5, QColor(255, 255, 255, 60));
    luz.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(luz);
    p.drawPolygon(QPolygonF({{10, 0}, {larguraBrilho, 0}, {larguraBrilho - 10, altura}, {0, altura}}));
    p.end();

    FormaSwf forma;
    forma.retangulo(0, 0, larguraBrilho, altura, forma.preenchimentoBitmap(swf.definirBitmap(imagem), 0, 0));
    return swf.definirForma(forma);
}

MatrizSwf posicaoPendulo(int quadro)
{
    const double fase = std::numbers::pi * quadro / quadrosPorBatida;
    return MatrizSwf::rotacao(amplitudePendulo * std::cos(fase), pivo.x(), pivo.y());
}

MatrizSwf posicaoBrilho(int quadro)
{
    // Out of sight, left of the strip, once the sweep is over.
    if (quadro >= quadrosBrilho)
        return MatrizSwf::translacao(-larguraBrilho, 0);
    return MatrizSwf::translacao(xTextos - larguraBrilho + quadro * ((xFimTextos - xTextos + larguraBrilho) / quadrosBrilho), 0);
}

}  // namespace

QByteArray criarBannerCasa(const QString& marca, const QString& dica)
{
    EscritorSwf swf(largura, altura, quadrosPorSegundo);
    swf.corDeFundo({0x1E, 0x21, 0x25});

    const std::uint16_t idFundo = definirFundo(swf, marca, dica);
    const std::uint16_t idBrilho = definirBrilho(swf);
    const std::uint16_t idPendulo = definirPendulo(swf);

    swf.colocar(profundidadeFundo, idFundo, {});
    swf.colocar(profundidadeBrilho, idBrilho, posicaoBrilho(0));
    swf.colocar(profundidadePendulo, idPendulo, posicaoPendulo(0));
    swf.mostrarQuadro();

    for (int quadro = 1; quadro < quadrosNoCiclo; ++quadro) {
        if (quadro <= quadrosBrilho)
            swf.mover(profundidadeBrilho, posicaoBrilho(quadro));
        swf.mover(profundidadePendulo, posicaoPendulo(quadro));
        swf.mostrarQuadro();
    }
    return swf.finalizar();
}
