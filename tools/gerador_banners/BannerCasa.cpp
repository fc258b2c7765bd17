#include "BannerCasa.h"

#include "EscritorSwf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <stdexcept>
#include <numbers>

namespace {

constexpr int largura = 468;
constexpr int altura = 60;
constexpr int quadrosPorSegundo = 12;
// 120 beats per minute: a beat every 6 frames, two bars of 4/4 per loop.
constexpr int quadrosPorBatida = 6;
constexpr int batidasPorCompasso = 4;
constexpr int quadrosNoCiclo = quadrosPorBatida * batidasPorCompasso * 2;
constexpr int quadrosAceso = 3;
constexpr int quadrosBrilho = 16;
constexpr double amplitudePendulo = 24;
constexpr int larguraBrilho = 28;

// The pendulum's pivot, and where the beat lights sit on the display.
constexpr QPointF pivo(36, 53);
constexpr double xPrimeiraLuz = 392;
constexpr double espacoLuzes = 16;
constexpr double yLuzes = 40;
constexpr double raioLuz = 4.5;

// The texts lie between the instrument and the display.
constexpr double xTextos = 76;
constexpr double xFimTextos = 366;

const QColor corTitulo(0xEC, 0xE4, 0xD0);
const QColor corDica(0xB4, 0xBA, 0xC2);
const QColor corDestaque(0xF2, 0xAA, 0x3C);

enum Profundidade : std::uint16_t {
    profundidadeFundo = 1,
    profundidadeBrilho,
    profundidadePendulo,
    profundidadeLuzes,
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

void desenharMostrador(QPainter& p)
{
    // A small backlit display with the tempo and four light sockets.
    const QRectF mostrador(372, 9, 86, 42);
    p.setPen(QPen(QColor(0x05, 0x06, 0x05), 1));
    QLinearGradient vidro(0, mostrador.top(), 0, mostrador.bottom());
    vidro.setColorAt(0, QColor(0x10, 0x13, 0x0F));
    vidro.setColorAt(1, QColor(0x1A, 0x1E, 0x17));
    p.setBrush(vidro);
    p.drawRoundedRect(mostrador, 4, 4);

    QFont fonte(QStringLiteral("DejaVu Sans Mono"));
    fonte.setPixelSize(13);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(corDestaque);
    p.drawText(QRectF(mostrador.left(), 11, mostrador.width(), 18), Qt::AlignCenter, QStringLiteral("120 BPM"));

    p.setPen(QPen(QColor(0x04, 0x04, 0x04), 1));
    p.setBrush(QColor(0x2A, 0x24, 0x1C));
    for (int i = 0; i < batidasPorCompasso; ++i)
        p.drawEllipse(QPointF(xPrimeiraLuz + i * espacoLuzes, yLuzes), raioLuz + 1, raioLuz + 1);
}

void desenharTextos(QPainter& p, const QString& dica)
{
    QFont titulo(QStringLiteral("DejaVu Sans"));
    titulo.setPixelSize(19);
    titulo.setBold(true);
    titulo.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(titulo);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(QPointF(xTextos + 1, 27), QStringLiteral("Metronomo"));
    p.setPen(corTitulo);
    p.drawText(QPointF(xTextos, 26), QStringLiteral("Metronomo"));

    // The tip, with the parts between asterisks in the highlight colour.
    QFont normal(QStringLiteral("DejaVu Sans"));
    normal.setPixelSize(11);
    QFont forte = normal;
    forte.setBold(true);
    double x = xTextos;
    const QStringList partes = dica.split(QLatin1Char('*'));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const bool destaque = i % 2 == 1;
        p.setFont(destaque ? forte : normal);
        p.setPen(destaque ? corDestaque : corDica);
        p.drawText(QPointF(x, 46), partes[i]);
        x += QFontMetricsF(destaque ? forte : normal).horizontalAdvance(partes[i]);
    }
    if (x > xFimTextos)
        throw std::invalid_argument("the tip is too long for the banner");
}

QImage desenharFundo(const QString& dica)
{
    QImage imagem(largura, altura, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient painel(0, 0, 0, altura);
    painel.setColorAt(0, QColor(0x2B, 0x2E, 0x34));
    painel.setColorAt(0.5, QColor(0x1E, 0x21, 0x25));
    painel.setColorAt(1, QColor(0x14, 0x15, 0x18));
    p.fillRect(imagem.rect(), painel);
    p.setPen(QColor(255, 255, 255, 28));
    p.drawLine(QPointF(1, 0.5), QPointF(largura - 1, 0.5));
    p.setPen(QColor(0, 0, 0, 200));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, largura - 1, altura - 1));
    // A groove between the instrument and the text.
    p.setPen(QColor(0, 0, 0, 150));
    p.drawLine(QPointF(67.5, 8), QPointF(67.5, altura - 8));
    p.setPen(QColor(255, 255, 255, 22));
    p.drawLine(QPointF(68.5, 8), QPointF(68.5, altura - 8));

    desenharCorpo(p);
    desenharMostrador(p);
    desenharTextos(p, dica);
    return imagem;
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

std::uint16_t definirLuz(EscritorSwf& swf, CorSwf centro, CorSwf borda)
{
    FormaSwf forma;
    const int luz = forma.preenchimentoRadial({{0, {255, 255, 255}}, {70, centro}, {255, borda}}, -1, -1.5,
                                              raioLuz + 1);
    forma.circulo(0, 0, raioLuz, luz);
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

TransformacaoCorSwf intensidadeLuz(bool acesa)
{
    TransformacaoCorSwf t;
    t.multA = acesa ? 1 : 0.12;
    return t;
}

bool luzAcesa(int luz, int quadro)
{
    const int batida = (quadro / quadrosPorBatida) % batidasPorCompasso;
    return luz == batida && quadro % quadrosPorBatida < quadrosAceso;
}

}  // namespace

QByteArray criarBannerCasa(const QString& dica)
{
    EscritorSwf swf(largura, altura, quadrosPorSegundo);
    swf.corDeFundo({0x1E, 0x21, 0x25});

    const std::uint16_t bitmap = swf.definirBitmap(desenharFundo(dica));
    FormaSwf fundo;
    fundo.retangulo(0, 0, largura, altura, fundo.preenchimentoBitmap(bitmap, 0, 0));
    const std::uint16_t idFundo = swf.definirForma(fundo);
    const std::uint16_t idBrilho = definirBrilho(swf);
    const std::uint16_t idPendulo = definirPendulo(swf);
    // The first beat of the bar is accented in red, the others in amber.
    const std::uint16_t idAcento = definirLuz(swf, {0xFF, 0x6A, 0x3A}, {0xA0, 0x20, 0x10});
    const std::uint16_t idBatida = definirLuz(swf, {0xFF, 0xC8, 0x50}, {0xA8, 0x64, 0x10});

    swf.colocar(profundidadeFundo, idFundo, {});
    swf.colocar(profundidadeBrilho, idBrilho, posicaoBrilho(0));
    swf.colocar(profundidadePendulo, idPendulo, posicaoPendulo(0));
    for (int luz = 0; luz < batidasPorCompasso; ++luz)
        swf.colocar(static_cast<std::uint16_t>(profundidadeLuzes + luz), luz == 0 ? idAcento : idBatida,
                    MatrizSwf::translacao(xPrimeiraLuz + luz * espacoLuzes, yLuzes), intensidadeLuz(luzAcesa(luz, 0)));
    swf.mostrarQuadro();

    for (int quadro = 1; quadro < quadrosNoCiclo; ++quadro) {
        if (quadro <= quadrosBrilho)
            swf.mover(profundidadeBrilho, posicaoBrilho(quadro));
        swf.mover(profundidadePendulo, posicaoPendulo(quadro));
        for (int luz = 0; luz < batidasPorCompasso; ++luz) {
            if (luzAcesa(luz, quadro) != luzAcesa(luz, quadro - 1))
                swf.mover(static_cast<std::uint16_t>(profundidadeLuzes + luz),
                          MatrizSwf::translacao(xPrimeiraLuz + luz * espacoLuzes, yLuzes),
                          intensidadeLuz(luzAcesa(luz, quadro)));
        }
        swf.mostrarQuadro();
    }
    return swf.finalizar();
}
