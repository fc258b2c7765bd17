// SPDX-License-Identifier: GPL-3.0-or-later
#include "EscritorSwf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Encodes vector shapes, bitmaps and frames into a compressed SWF movie held in memory. FormaSwf
// gathers encoded fill and line styles plus outlines, and its corpo turns them into one shape
// record. EscritorSwf appends every definition, placement and frame as a tag to one growing
// buffer, so the order of calls is the order in which the player reads them. A bitmap must
// therefore be defined before the shape that fills with it, and a shape before it is placed.
// finalizar comes last: it closes the tag list, puts the header before it and compresses the
// result.
constexpr int twipsPorPixel = 20;
// Flash player 8 and later expect the file-attributes tag first.
constexpr std::uint8_t versaoSwf = 8;

enum CodigoTag {
    tagFim = 0,
    tagMostrarQuadro = 1,
    tagCorDeFundo = 9,
    tagColocarObjeto2 = 26,
    tagDefinirForma3 = 32,
    tagDefinirBitsSemPerda2 = 36,
    tagAtributosArquivo = 69,
};

// Coordinates in the file are whole twips, so 7.5 pixels become 150 and finer fractions are
// rounded away.
int twips(double pixels)
{
    return static_cast<int>(std::lround(pixels * twipsPorPixel));
}

// Width of the smallest two's-complement field that holds valor.
int bitsComSinal(std::int64_t valor)
{
    // One bit holds only -1 and 0, so 0 needs 1 bit, 1 needs 2, and 9360 (468 pixels in twips)
    // needs 15 because the sign takes one.
    int bits = 1;
    while (valor < -(std::int64_t{1} << (bits - 1)) || valor >= (std::int64_t{1} << (bits - 1)))
        ++bits;
    return bits;
}

// 16.16 fixed point: 0.5 becomes 32768.
std::int32_t fixo16(double valor)
{
    return static_cast<std::int32_t>(std::lround(valor * 65536));
}

// Low byte first, whatever the byte order of the machine: 0x1234 is written as 34 12. The bit
// fields of Bits run the other way, high bit first.
void ui16(QByteArray& saida, std::uint16_t valor)
{
    saida.append(static_cast<char>(valor & 0xFF));
    saida.append(static_cast<char>(valor >> 8));
}

void ui32(QByteArray& saida, std::uint32_t valor)
{
    ui16(saida, static_cast<std::uint16_t>(valor & 0xFFFF));
    ui16(saida, static_cast<std::uint16_t>(valor >> 16));
}

void rgba(QByteArray& saida, CorSwf cor)
{
    saida.append(static_cast<char>(cor.r));
    saida.append(static_cast<char>(cor.g));
    saida.append(static_cast<char>(cor.b));
    saida.append(static_cast<char>(cor.a));
}

// Bit fields as the format packs them: most significant bit first, each
// record padded to a whole byte by alinhar().
class Bits {
public:
    // Takes the low bits of valor from the highest down and moves atual to saida after each eighth
    // bit. A count of 0 writes nothing, which corpo relies on for shapes without line styles.
    void ub(std::uint32_t valor, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            atual = static_cast<std::uint8_t>((atual << 1) | ((valor >> i) & 1));
            if (++usados == 8) {
                saida.append(static_cast<char>(atual));
                atual = 0;
                usados = 0;
            }
        }
    }
    // The conversion to unsigned keeps the two's-complement pattern, so -2 in 3 bits goes out as
    // 110. The caller must pass a width from bitsComSinal or larger, or the sign is lost.
    void sb(std::int32_t valor, int bits) { ub(static_cast<std::uint32_t>(valor), bits); }
    void alinhar()
    {
        // On a byte boundary nothing is added, so calling this twice is harmless.
        if (usados > 0)
            ub(0, 8 - usados);
    }
    QByteArray bytes()
    {
        alinhar();
        return saida;
    }

private:
    QByteArray saida;
    std::uint8_t atual = 0;
    int usados = 0;
};

// The four values share one width, stored first in 5 bits. For a 468 x 60 pixel strip the largest
// value, 9360, needs 15 bits: 5 + 4 * 15 = 65 bits, padded to 9 bytes.
void retanguloTwips(Bits& bits, int xMin, int xMax, int yMin, int yMax)
{
    const int n = std::max({bitsComSinal(xMin), bitsComSinal(xMax), bitsComSinal(yMin), bitsComSinal(yMax)});
    bits.ub(static_cast<std::uint32_t>(n), 5);
    for (int valor : {xMin, xMax, yMin, yMax})
        bits.sb(valor, n);
    bits.alinhar();
}

// A pair of signed fields preceded by their common width in nBits bits.
void parComLargura(Bits& bits, std::int32_t a, std::int32_t b, int nBits)
{
    const int n = std::max(bitsComSinal(a), bitsComSinal(b));
    bits.ub(static_cast<std::uint32_t>(n), nBits);
    bits.sb(a, n);
    bits.sb(b, n);
}

// The matrix in twips; escalaTwips scales the x and y factors (bitmaps and
// gradients are drawn in their own units).
QByteArray matrizBytes(const MatrizSwf& m, double escalaTwips = 1)
{
    Bits bits;
    // A factor pair equal to 1 is left out and marked by a 0 bit, which the reader takes as no
    // scaling. The test uses the product, so a bitmap matrix with factors of 1 still writes its
    // scale of 20.
    const bool temEscala = m.escalaX * escalaTwips != 1 || m.escalaY * escalaTwips != 1;
    bits.ub(temEscala ? 1 : 0, 1);
    if (temEscala)
        parComLargura(bits, fixo16(m.escalaX * escalaTwips), fixo16(m.escalaY * escalaTwips), 5);
    const bool temGiro = m.giro0 != 0 || m.giro1 != 0;
    bits.ub(temGiro ? 1 : 0, 1);
    if (temGiro)
        parComLargura(bits, fixo16(m.giro0 * escalaTwips), fixo16(m.giro1 * escalaTwips), 5);
    // The position has no presence bit and is written even when zero. It is in pixels for every
    // kind of matrix, so escalaTwips does not apply to it.
    parComLargura(bits, twips(m.x), twips(m.y), 5);
    return bits.bytes();
}

QByteArray transformacaoCorBytes(const TransformacaoCorSwf& t)
{
    // Factors are 8.8 fixed point, so 1.0 becomes 256 and needs 10 bits with its sign; the added
    // terms go in as plain integers.
    const auto fator = [](double valor) { return static_cast<std::int32_t>(std::lround(valor * 256)); };
    const std::int32_t termos[] = {fator(t.multR), fator(t.multG), fator(t.multB), fator(t.multA),
                                   t.somaR,        t.somaG,        t.somaB,        t.somaA};
    int n = 1;
    for (std::int32_t termo : termos)
        n = std::max(n, bitsComSinal(termo));
    Bits bits;
    // The two flags announce added terms and factors. Both are set, so all eight terms follow,
    // factors first.
    bits.ub(1, 1);
    bits.ub(1, 1);
    bits.ub(static_cast<std::uint32_t>(n), 4);
    for (std::int32_t termo : termos)
        bits.sb(termo, n);
    return bits.bytes();
}

QByteArray comprimirZlib(const QByteArray& dados)
{
    // qCompress prefixes the zlib stream with its own 4-byte length.
    return qCompress(dados, 9).mid(4);
}

// Bits needed for a style index from 0 to valor: 0 gives 0, 3 gives 2, 4 gives 3.
int bitsSemSinal(int valor)
{
    int bits = 0;
    while ((1 << bits) <= valor)
        ++bits;
    return bits;
}

}  // namespace

MatrizSwf MatrizSwf::translacao(double x, double y)
{
    MatrizSwf m;
    m.x = x;
    m.y = y;
    return m;
}

// Turns about the shape's own origin and then moves that origin to (x, y), so a shape meant to
// swing is drawn around its pivot. With y pointing down, positive degrees turn clockwise on
// screen.
MatrizSwf MatrizSwf::rotacao(double graus, double x, double y)
{
    const double radianos = graus * std::numbers::pi / 180;
    MatrizSwf m;
    m.escalaX = std::cos(radianos);
    m.escalaY = std::cos(radianos);
    m.giro0 = std::sin(radianos);
    m.giro1 = -std::sin(radianos);
    m.x = x;
    m.y = y;
    return m;
}

// The returned index counts from 1, since 0 means "no style" in the shape records. The same holds
// for the other fills and for linha, and an index is valid only in the shape that issued it.
int FormaSwf::preenchimentoSolido(CorSwf cor)
{
    QByteArray estilo(1, '\x00');
    rgba(estilo, cor);
    preenchimentos.append(estilo);
    return static_cast<int>(preenchimentos.size());
}

int FormaSwf::preenchimentoGradiente(const QList<QPair<std::uint8_t, CorSwf>>& paradas, double x0, double x1)
{
    // Scaled alike on both axes: a flattened gradient square cannot be inverted.
    return gradiente(0x10, paradas, (x0 + x1) / 2, 0, x1 - x0);
}

int FormaSwf::preenchimentoGradienteVertical(const QList<QPair<std::uint8_t, CorSwf>>& paradas, double y0,
                                             double y1)
{
    // The gradient runs along its own x axis; the quarter turn lays it along y, with the first
    // stop at y0.
    return gradiente(0x10, paradas, 0, (y0 + y1) / 2, y1 - y0, 90);
}

int FormaSwf::preenchimentoRadial(const QList<QPair<std::uint8_t, CorSwf>>& paradas, double cx, double cy,
                                  double raio)
{
    // The gradient's radius is half the side of its square, hence twice raio.
    return gradiente(0x12, paradas, cx, cy, 2 * raio);
}

int FormaSwf::gradiente(std::uint8_t tipo, const QList<QPair<std::uint8_t, CorSwf>>& paradas, double cx,
                        double cy, double lado, double graus)
{
    // The gradient square spans -16384..16384 twips; scale it onto the box.
    constexpr double ladoGradiente = 32768.0 / twipsPorPixel;
    // The square is 1638.4 pixels wide. A gradient from -6 to 6 has side 12 and scale 12 / 1638.4,
    // which fixo16 stores as 480.
    const double escala = lado / ladoGradiente;
    MatrizSwf m = MatrizSwf::rotacao(graus, cx, cy);
    m.escalaX *= escala;
    m.escalaY *= escala;
    m.giro0 *= escala;
    m.giro1 *= escala;
    QByteArray estilo(1, static_cast<char>(tipo));
    estilo.append(matrizBytes(m));
    estilo.append(static_cast<char>(paradas.size() & 0x0F));
    for (const auto& [proporcao, cor] : paradas) {
        estilo.append(static_cast<char>(proporcao));
        rgba(estilo, cor);
    }
    preenchimentos.append(estilo);
    return static_cast<int>(preenchimentos.size());
}

int FormaSwf::preenchimentoBitmap(std::uint16_t idBitmap, double x, double y)
{
    // 0x41: clipped and smoothed; the bitmap matrix counts twips per bitmap pixel.
    QByteArray estilo(1, '\x41');
    ui16(estilo, idBitmap);
    // The factor of 20 makes one bitmap pixel cover one pixel of the shape; without it the picture
    // would shrink to a twentieth. x and y place its top left corner.
    estilo.append(matrizBytes(MatrizSwf::translacao(x, y), twipsPorPixel));
    preenchimentos.append(estilo);
    return static_cast<int>(preenchimentos.size());
}

int FormaSwf::linha(double largura, CorSwf cor)
{
    QByteArray estilo;
    ui16(estilo, static_cast<std::uint16_t>(twips(largura)));
    rgba(estilo, cor);
    // The encoded style goes to the file, while the width in pixels is kept apart for corpo to
    // widen the bounds.
    linhas.append(estilo);
    largurasLinha.append(largura);
    return static_cast<int>(linhas.size());
}

// The list must not be empty and must start with an anchor, because corpo moves to the first point
// before drawing. Each control point needs an anchor after it; the last may rely on the first
// point, as the outline closes itself.
void FormaSwf::contorno(const QList<Ponto>& pontos, int preenchimento, int linha)
{
    contornos.append({pontos, preenchimento, linha});
}

void FormaSwf::retangulo(double x, double y, double largura, double altura, int preenchimento, int linha)
{
    poligono({{x, y}, {x + largura, y}, {x + largura, y + altura}, {x, y + altura}}, preenchimento, linha);
}

void FormaSwf::circulo(double cx, double cy, double raio, int preenchimento, int linha)
{
    // Eight quadratic arcs; each control point lies on the tangents' crossing.
    const double raioControle = raio / std::cos(std::numbers::pi / 8);
    // Anchors sit every 45 degrees with a control point halfway between. For radius 2.5 the
    // control points lie about 2.71 from the centre. The final control point leads back to the
    // first anchor.
    QList<Ponto> pontos;
    for (int i = 0; i < 8; ++i) {
        const double ancora = i * std::numbers::pi / 4;
        const double controle = ancora + std::numbers::pi / 8;
        pontos.append({QPointF(cx + raio * std::cos(ancora), cy + raio * std::sin(ancora))});
        pontos.append({QPointF(cx + raioControle * std::cos(controle), cy + raioControle * std::sin(controle)), true});
    }
    contorno(pontos, preenchimento, linha);
}

void FormaSwf::poligono(const QList<QPointF>& pontos, int preenchimento, int linha)
{
    QList<Ponto> vertices;
    for (const QPointF& p : pontos)
        vertices.append({p});
    contorno(vertices, preenchimento, linha);
}

QByteArray FormaSwf::corpo(std::uint16_t id) const
{
    // A line is centred on its outline, so the bounds grow by half of the widest line on every
    // side. Control points count too: a curve stays within the hull of its points, so the box may
    // be larger than the curve but never cuts it.
    double meiaLinha = 0;
    for (double largura : largurasLinha)
        meiaLinha = std::max(meiaLinha, largura / 2);
    int xMin = INT32_MAX, xMax = INT32_MIN, yMin = INT32_MAX, yMax = INT32_MIN;
    for (const Contorno& c : contornos) {
        for (const Ponto& ponto : c.pontos) {
            xMin = std::min(xMin, twips(ponto.p.x() - meiaLinha));
            xMax = std::max(xMax, twips(ponto.p.x() + meiaLinha));
            yMin = std::min(yMin, twips(ponto.p.y() - meiaLinha));
            yMax = std::max(yMax, twips(ponto.p.y() + meiaLinha));
        }
    }

    QByteArray saida;
    ui16(saida, id);
    Bits limites;
    retanguloTwips(limites, xMin, xMax, yMin, yMax);
    saida.append(limites.bytes());

    const auto lista = [&saida](const QList<QByteArray>& estilos) {
        saida.append(static_cast<char>(estilos.size()));
        for (const QByteArray& estilo : estilos)
            saida.append(estilo);
    };
    lista(preenchimentos);
    lista(linhas);

    // Every style change uses these widths for its indexes. Ten fills and no lines give 4 bits and
    // 0 bits, so the line index then takes no room.
    const int bitsPreenchimento = bitsSemSinal(static_cast<int>(preenchimentos.size()));
    const int bitsLinha = bitsSemSinal(static_cast<int>(linhas.size()));
    Bits registros;
    registros.ub(static_cast<std::uint32_t>(bitsPreenchimento), 4);
    registros.ub(static_cast<std::uint32_t>(bitsLinha), 4);
    for (const Contorno& c : contornos) {
        // Style change: move to the first point, pick this outline's styles.
        const int x0 = twips(c.pontos.first().p.x());
        const int y0 = twips(c.pontos.first().p.y());
        // The leading 0 marks a record that is not an edge; the four ones announce a line style,
        // both fill styles and a move. The move is measured from the shape's origin, not from the
        // previous outline.
        registros.ub(0b001111, 6);
        parComLargura(registros, x0, y0, 5);
        // The first fill index, for the left of the path, stays empty, and the second colours its
        // right. Rectangles and circles here run clockwise on screen, which puts their inside on
        // the right.
        registros.ub(0, bitsPreenchimento);
        registros.ub(static_cast<std::uint32_t>(c.preenchimento), bitsPreenchimento);
        registros.ub(static_cast<std::uint32_t>(c.linha), bitsLinha);

        // Walks back to the first point; a control point and the anchor after it make one curve.
        int x = x0, y = y0;
        // Points are rounded to twips before they are subtracted, so rounding errors do not add up
        // and the outline closes exactly. The modulo maps the index past the end to the first
        // point.
        const auto twipsDe = [&c](qsizetype i) {
            const QPointF& p = c.pontos[i % c.pontos.size()].p;
            return std::pair{twips(p.x()), twips(p.y())};
        };
        // Runs up to and including size: for a rectangle, i = 4 is the first corner again and
        // draws the closing side.
        for (qsizetype i = 1; i <= c.pontos.size();) {
            if (c.pontos[i % c.pontos.size()].controle) {
                const auto [cx, cy] = twipsDe(i);
                const auto [ax, ay] = twipsDe(i + 1);
                // The anchor's delta is measured from the control point, not from where the curve
                // starts.
                const int deltas[] = {cx - x, cy - y, ax - cx, ay - cy};
                // The file stores the width less 2, so no edge may use fewer than 2 bits.
                int n = 2;
                for (int d : deltas)
                    n = std::max(n, bitsComSinal(d));
                registros.ub(0b10, 2);
                registros.ub(static_cast<std::uint32_t>(n - 2), 4);
                for (int d : deltas)
                    registros.sb(d, n);
                x = ax;
                y = ay;
                i += 2;
            } else {
                const auto [ax, ay] = twipsDe(i);
                const int n = std::max({2, bitsComSinal(ax - x), bitsComSinal(ay - y)});
                registros.ub(0b11, 2);
                registros.ub(static_cast<std::uint32_t>(n - 2), 4);
                registros.ub(1, 1);  // general line: both deltas follow
                registros.sb(ax - x, n);
                registros.sb(ay - y, n);
                x = ax;
                y = ay;
                i += 1;
            }
        }
    }
    // Six zero bits, a non-edge record with no flags, end the shape.
    registros.ub(0, 6);
    saida.append(registros.bytes());
    return saida;
}

EscritorSwf::EscritorSwf(int largura, int altura, int quadrosPorSegundo)
    : largura(largura), altura(altura), quadrosPorSegundo(quadrosPorSegundo)
{
    QByteArray atributos;
    // No attribute is switched on. Writing the tag in the constructor puts it ahead of whatever
    // the caller adds.
    ui32(atributos, 0);
    tag(tagAtributosArquivo, atributos);
}

void EscritorSwf::corDeFundo(CorSwf cor)
{
    QByteArray corpo;
    // The background is opaque in this format, so cor.a is not written.
    corpo.append(static_cast<char>(cor.r));
    corpo.append(static_cast<char>(cor.g));
    corpo.append(static_cast<char>(cor.b));
    tag(tagCorDeFundo, corpo);
}

std::uint16_t EscritorSwf::definirBitmap(const QImage& imagem)
{
    const QImage argb = imagem.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray pixels;
    pixels.reserve(argb.width() * argb.height() * 4);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // The channels are read as stored, already multiplied by alpha, and written alpha
            // first on any machine. Reading them through QImage::pixel would undo the
            // multiplication.
            pixels.append(static_cast<char>(qAlpha(linha[x])));
            pixels.append(static_cast<char>(qRed(linha[x])));
            pixels.append(static_cast<char>(qGreen(linha[x])));
            pixels.append(static_cast<char>(qBlue(linha[x])));
        }
    }
    // Bitmaps and shapes draw from the same counter because the player keeps all definitions under
    // one set of numbers.
    const std::uint16_t id = proximoId++;
    QByteArray corpo;
    ui16(corpo, id);
    corpo.append('\x05');  // 32-bit premultiplied ARGB
    ui16(corpo, static_cast<std::uint16_t>(argb.width()));
    ui16(corpo, static_cast<std::uint16_t>(argb.height()));
    corpo.append(comprimirZlib(pixels));
    tag(tagDefinirBitsSemPerda2, corpo);
    return id;
}

std::uint16_t EscritorSwf::definirForma(const FormaSwf& forma)
{
    const std::uint16_t id = proximoId++;
    tag(tagDefinirForma3, forma.corpo(id));
    return id;
}

void EscritorSwf::colocar(std::uint16_t profundidade, std::uint16_t id, const MatrizSwf& matriz,
                          const std::optional<TransformacaoCorSwf>& cor)
{
    colocarObjeto(false, profundidade, id, matriz, cor);
}

void EscritorSwf::mover(std::uint16_t profundidade, const MatrizSwf& matriz,
                        const std::optional<TransformacaoCorSwf>& cor)
{
    // Without an id the player keeps the object already at this depth and changes only its matrix
    // and, if given, its colour. colocar must have filled the depth earlier.
    colocarObjeto(true, profundidade, std::nullopt, matriz, cor);
}

void EscritorSwf::colocarObjeto(bool mover, std::uint16_t profundidade, std::optional<std::uint16_t> id,
                                const MatrizSwf& matriz, const std::optional<TransformacaoCorSwf>& cor)
{
    // The bits tell which fields follow: 0x04 the matrix, 0x02 the id, 0x08 the colour; 0x01 marks
    // a change to a placed object. Without a colour, colocar gives 0x06 and mover 0x05. The fields
    // must follow in the order used below.
    const std::uint8_t marcas = (cor ? 0x08 : 0) | 0x04 | (id ? 0x02 : 0) | (mover ? 0x01 : 0);
    QByteArray corpo(1, static_cast<char>(marcas));
    ui16(corpo, profundidade);
    if (id)
        ui16(corpo, *id);
    corpo.append(matrizBytes(matriz));
    if (cor)
        corpo.append(transformacaoCorBytes(*cor));
    tag(tagColocarObjeto2, corpo);
}

void EscritorSwf::mostrarQuadro()
{
    // Ends the current frame. Placed objects stay for the next one, so a frame needs tags only for
    // what changes; the count goes into the header.
    tag(tagMostrarQuadro, {});
    ++quadros;
}

void EscritorSwf::tag(int codigo, const QByteArray& corpo)
{
    // Short header for bodies under 63 bytes, long header otherwise.
    if (corpo.size() < 0x3F) {
        // The code fills the upper ten bits and the length the lower six. A frame tag, code 1 with
        // no body, is 0x0040; a length field of 0x3F is reserved to announce the long form.
        ui16(tags, static_cast<std::uint16_t>((codigo << 6) | corpo.size()));
    } else {
        ui16(tags, static_cast<std::uint16_t>((codigo << 6) | 0x3F));
        ui32(tags, static_cast<std::uint32_t>(corpo.size()));
    }
    tags.append(corpo);
}

QByteArray EscritorSwf::finalizar()
{
    // Adds the end tag to the shared buffer, so this is called once, after the last frame.
    tag(tagFim, {});
    Bits quadro;
    retanguloTwips(quadro, 0, largura * twipsPorPixel, 0, altura * twipsPorPixel);
    QByteArray corpo = quadro.bytes();
    // The whole rate goes in the high byte: 12 frames per second become 0x0C00.
    ui16(corpo, static_cast<std::uint16_t>(quadrosPorSegundo << 8));  // 8.8 fixed point
    ui16(corpo, static_cast<std::uint16_t>(quadros));
    corpo.append(tags);

    QByteArray arquivo("CWS");
    arquivo.append(static_cast<char>(versaoSwf));
    // The length is that of the uncompressed movie, including the 8 bytes of signature, version
    // and length, which themselves stay uncompressed. "CWS" tells the player that zlib data
    // follows them.
    ui32(arquivo, static_cast<std::uint32_t>(8 + corpo.size()));
    arquivo.append(comprimirZlib(corpo));
    return arquivo;
}
