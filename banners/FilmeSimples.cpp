// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/FilmeSimples.h"

#include <QGradient>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>
#include <zlib.h>

namespace {

// Turns the bytes of a Flash movie into a list of finished scenes and paints any one of them with
// QPainter. FilmeSimples::ler hands the file to a LeitorFilmeSimples, which unpacks the body,
// walks its tags through Leitura, and keeps tables of shapes and bitmaps beside one running scene
// that placement tags edit and the show-frame tag copies. A bitmap or shape is found only if its
// definition came before its use. Content outside the supported subset, or beyond a limit, throws
// Recusa, which ler turns into nullopt and a reason. desenhar then needs no parsing.
constexpr double twipsPorPixel = 20;
constexpr qsizetype tamanhoCabecalho = 8;
// Far beyond any banner: bounds what a hostile file can make this build.
constexpr std::uint32_t maiorFilme = 64u << 20;
constexpr int maisQuadros = 16000;
// Placements summed over all frames, since each frame stores a whole scene: 16 occupied depths for
// 16000 frames make 256000, just under this 262144.
constexpr qsizetype maisColocacoes = 1 << 18;
// Pixels summed over the movie's bitmaps; at four bytes each, 16777216 pixels decode to 64 MiB.
constexpr qint64 maisPixels = 1 << 24;
// Edges drawn for one frame: at most some 6 ms of the window's thread here. A
// movie that asks more is the runtime's, which draws in a process of its own.
constexpr qint64 maisArestasPorQuadro = 1 << 14;

// Why a movie is not drawn here; the runtime gets it instead.
struct Recusa {
    QString motivo;
};

// Inflates a zlib stream that must come to exactly tamanho bytes.
QByteArray inflarExato(const char* dados, qsizetype comprimento, qsizetype tamanho, const char* oQue)
{
    // The buffer has exactly the expected size, so one inflate call with Z_FINISH settles it: a
    // longer stream runs out of room before Z_STREAM_END, and a shorter one ends with total_out
    // below tamanho.
    QByteArray saida(tamanho, Qt::Uninitialized);
    z_stream fluxo{};
    if (inflateInit(&fluxo) != Z_OK)
        throw Recusa{QStringLiteral("inflateInit failed")};
    fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados));
    fluxo.avail_in = static_cast<uInt>(comprimento);
    fluxo.next_out = reinterpret_cast<Bytef*>(saida.data());
    fluxo.avail_out = static_cast<uInt>(tamanho);
    const int resultado = inflate(&fluxo, Z_FINISH);
    const bool exato = resultado == Z_STREAM_END && fluxo.total_out == static_cast<uLong>(tamanho);
    inflateEnd(&fluxo);
    if (!exato)
        throw Recusa{QStringLiteral("damaged: %1 does not inflate to its size").arg(QLatin1String(oQue))};
    return saida;
}

// Bytes and the bit fields packed among them (most significant bit first); a
// read past the end is a damaged movie.
class Leitura {
public:
    // Borrows the bytes without copying, so the buffer behind dados has to outlive this reading
    // and any trecho cut from it.
    Leitura(const char* dados, qsizetype tamanho) : dados(dados), tamanho(tamanho) {}

    std::uint8_t u8()
    {
        alinhar();
        exigir(1);
        return static_cast<std::uint8_t>(dados[posicao++]);
    }
    // Little-endian; the low byte is read in a statement of its own because the order of two calls
    // inside one expression is not fixed. The bytes 0x34 0x12 give 0x1234.
    std::uint16_t u16()
    {
        const std::uint16_t baixo = u8();
        return static_cast<std::uint16_t>(baixo | (u8() << 8));
    }
    std::uint32_t u32()
    {
        const std::uint32_t baixo = u16();
        return baixo | (std::uint32_t{u16()} << 16);
    }
    // While bit is above 0, posicao still points at the partly read byte, so the bounds are
    // checked only when a new byte begins. Reading 3 bits from 0xA0 gives 5 and leaves bit at 3.
    std::uint32_t ub(int bits)
    {
        std::uint32_t valor = 0;
        for (int i = 0; i < bits; ++i) {
            if (bit == 0)
                exigir(1);
            const auto byte = static_cast<std::uint8_t>(dados[posicao]);
            valor = (valor << 1) | ((byte >> (7 - bit)) & 1u);
            if (++bit == 8) {
                bit = 0;
                ++posicao;
            }
        }
        return valor;
    }
    std::int32_t sb(int bits)
    {
        if (bits == 0)
            return 0;
        const std::uint32_t valor = ub(bits);
        const std::uint32_t sinal = 1u << (bits - 1);
        // Sign extension: flipping the sign bit and then subtracting it maps the upper half to
        // negatives. For 4 bits, 14 becomes 14 ^ 8 = 6, then 6 - 8 = -2.
        return static_cast<std::int32_t>((valor ^ sinal) - sinal);
    }
    void alinhar()
    {
        if (bit != 0) {
            bit = 0;
            ++posicao;
        }
    }
    // The next comprimento bytes, as a reading of their own.
    Leitura trecho(qsizetype comprimento)
    {
        alinhar();
        exigir(comprimento);
        Leitura parte(dados + posicao, comprimento);
        posicao += comprimento;
        return parte;
    }
    void pularTexto()
    {
        while (u8() != 0) {
        }
    }
    // Ignores bit, so it points at the next unread byte only after whole-byte reads or alinhar.
    const char* atual() const { return dados + posicao; }
    qsizetype restante() const { return tamanho - posicao; }
    bool terminou() const { return posicao >= tamanho; }

private:
    const char* dados;
    qsizetype tamanho;
    qsizetype posicao = 0;
    int bit = 0;

    void exigir(qsizetype bytes) const
    {
        // Compares with what is left instead of adding to posicao, so a huge length from the file
        // cannot overflow the sum.
        if (bytes > tamanho - posicao)
            throw Recusa{QStringLiteral("damaged: a record runs past its end")};
    }
};

// Separate declarators keep the reads in the stored order, xMin, xMax, yMin, yMax, which
// constructor arguments would not promise. The result is in pixels: an xMax of 9360 twips becomes
// 468.
QRectF retangulo(Leitura& leitura)
{
    const int bits = static_cast<int>(leitura.ub(5));
    const double xMin = leitura.sb(bits), xMax = leitura.sb(bits);
    const double yMin = leitura.sb(bits), yMax = leitura.sb(bits);
    leitura.alinhar();
    return QRectF(QPointF(xMin, yMin) / twipsPorPixel, QPointF(xMax, yMax) / twipsPorPixel);
}

// Sixteen fraction bits: 98304 stands for 1.5.
double fixo16(std::int32_t valor)
{
    return valor / 65536.0;
}

// Scale and rotation are optional, each behind a flag bit, and default to the identity. The
// translation stays in twips, so the result maps twips to twips. giro0 feeds x into y, and giro1
// feeds y into x.
QTransform matriz(Leitura& leitura)
{
    double escalaX = 1, escalaY = 1, giro0 = 0, giro1 = 0;
    if (leitura.ub(1)) {
        const int bits = static_cast<int>(leitura.ub(5));
        escalaX = fixo16(leitura.sb(bits));
        escalaY = fixo16(leitura.sb(bits));
    }
    if (leitura.ub(1)) {
        const int bits = static_cast<int>(leitura.ub(5));
        giro0 = fixo16(leitura.sb(bits));
        giro1 = fixo16(leitura.sb(bits));
    }
    const int bits = static_cast<int>(leitura.ub(5));
    const double x = leitura.sb(bits);
    const double y = leitura.sb(bits);
    leitura.alinhar();
    return QTransform(escalaX, giro0, giro1, escalaY, x, y);
}

QColor cor(Leitura& leitura, bool comAlfa)
{
    const int r = leitura.u8(), g = leitura.u8(), b = leitura.u8();
    return QColor(r, g, b, comAlfa ? leitura.u8() : 255);
}

// A colour transform that leaves every colour as it is.
bool transformacaoNeutra(Leitura& leitura)
{
    const bool soma = leitura.ub(1), multiplica = leitura.ub(1);
    const int bits = static_cast<int>(leitura.ub(4));
    bool neutra = true;
    // The four multipliers come before the four additions, although the soma flag is read first. A
    // multiplier of 256 means 1.0. sb stands to the left of && so that every term is consumed even
    // once neutra is false.
    for (int i = 0; multiplica && i < 4; ++i)
        neutra = leitura.sb(bits) == 256 && neutra;
    for (int i = 0; soma && i < 4; ++i)
        neutra = leitura.sb(bits) == 0 && neutra;
    leitura.alinhar();
    return neutra;
}

// One edge of a shape, in twips; a curve bends towards controle.
struct Aresta {
    QPoint de, controle, para;
    bool curva = false;

    Aresta invertida() const { return {para, controle, de, curva}; }
    void seguir(QPainterPath& caminho) const
    {
        if (curva)
            caminho.quadTo(controle, para);
        else
            caminho.lineTo(para);
    }
};

// Joins the edges that border one fill into closed outlines.
QPainterPath ligar(const std::vector<Aresta>& arestas)
{
    // Starting from an unused edge, the loop moves on to an unused edge that begins where the last
    // one ended, until there is none, then closes the outline. Edges may come in any order: A-B,
    // C-A, B-C still gives A, B, C, A. Points are whole twips, so ends match exactly.
    const auto chave = [](QPoint p) { return std::pair{p.x(), p.y()}; };
    std::multimap<std::pair<int, int>, std::size_t> porInicio;
    for (std::size_t i = 0; i < arestas.size(); ++i)
        porInicio.emplace(chave(arestas[i].de), i);
    std::vector<bool> usada(arestas.size(), false);
    QPainterPath caminho;
    caminho.setFillRule(Qt::OddEvenFill);
    for (std::size_t primeira = 0; primeira < arestas.size(); ++primeira) {
        if (usada[primeira])
            continue;
        caminho.moveTo(arestas[primeira].de);
        std::size_t atual = primeira;
        for (;;) {
            usada[atual] = true;
            arestas[atual].seguir(caminho);
            auto [inicio, fim] = porInicio.equal_range(chave(arestas[atual].para));
            // Used edges are dropped from the index as they are met: the edge that began a chain
            // is marked in usada but not yet erased from porInicio.
            while (inicio != fim && usada[inicio->second])
                inicio = porInicio.erase(inicio);
            if (inicio == fim)
                break;
            atual = inicio->second;
            porInicio.erase(inicio);
        }
        caminho.closeSubpath();
    }
    return caminho;
}

}  // namespace

// Reads a movie tag by tag, building each frame's picture as it goes.
class LeitorFilmeSimples {
public:
    FilmeSimples ler(const QByteArray& arquivo)
    {
        const QByteArray corpo = descomprimir(arquivo);
        Leitura leitura(corpo.constData(), corpo.size());
        filme.quadro = retangulo(leitura);
        const std::uint16_t taxa = leitura.u16();
        // The rate is 8.8 fixed point: 3072 / 256 gives 12 frames a second. A stored 0 is replaced
        // by 12.
        filme.taxa = taxa > 0 ? taxa / 256.0 : 12;
        leitura.u16();
        while (!leitura.terminou() && lerTag(leitura)) {
        }
        if (filme.cenas.isEmpty())
            throw Recusa{QStringLiteral("shows no frame")};
        return std::move(filme);
    }

private:
    FilmeSimples filme;
    // The display list, keyed by depth. It lives on from one frame to the next, so a frame's tags
    // need give only what changes.
    FilmeSimples::Cena cena;
    qsizetype colocacoes = 0;
    qint64 pixels = 0;
    std::map<int, std::shared_ptr<const QList<FilmeSimples::Traco>>> formas;
    std::map<int, QImage> bitmaps;
    // Keyed by the shape's address. A scene's shared pointer keeps its shape alive, so the address
    // cannot pass to another shape while its count may still be asked for.
    std::map<const QList<FilmeSimples::Traco>*, qint64> arestasDaForma;

    static QByteArray descomprimir(const QByteArray& arquivo)
    {
        if (arquivo.size() < tamanhoCabecalho || arquivo[1] != 'W' || arquivo[2] != 'S')
            throw Recusa{QStringLiteral("not a Flash movie")};
        Leitura cabecalho(arquivo.constData() + 4, 4);
        const std::uint32_t declarado = cabecalho.u32();
        if (declarado <= tamanhoCabecalho || declarado > maiorFilme)
            throw Recusa{QStringLiteral("damaged: the declared length is out of bounds")};
        // The declared length counts the unpacked movie together with its header: 1008 declared
        // means a body of 1000 bytes.
        const qsizetype tamanho = declarado - tamanhoCabecalho;
        switch (arquivo[0]) {
        case 'F':
            if (arquivo.size() < qsizetype{declarado})
                throw Recusa{QStringLiteral("damaged: cut short")};
            return arquivo.mid(tamanhoCabecalho, tamanho);
        case 'C':
            return inflarExato(arquivo.constData() + tamanhoCabecalho, arquivo.size() - tamanhoCabecalho, tamanho,
                               "the movie");
        default:
            throw Recusa{QStringLiteral("compressed with LZMA")};
        }
    }

    // False once the movie's end tag is read.
    bool lerTag(Leitura& leitura)
    {
        const std::uint16_t cabecalho = leitura.u16();
        // The code is in the upper ten bits and the length in the lower six; a length of 63 says
        // that a 32-bit one follows. 0x083F is tag 32 with such a long length.
        const int codigo = cabecalho >> 6;
        qsizetype comprimento = cabecalho & 0x3F;
        if (comprimento == 0x3F)
            comprimento = leitura.u32();
        // Cutting the body out moves leitura past the whole tag, so a handler may stop early and
        // cannot read into the next tag.
        Leitura corpo = leitura.trecho(comprimento);
        switch (codigo) {
        case 0:
            return false;
        case 1:
            mostrarQuadro();
            break;
        case 9:
            filme.fundo = cor(corpo, false);
            break;
        case 2:
            definirForma(corpo, 1);
            break;
        case 22:
            definirForma(corpo, 2);
            break;
        case 32:
            definirForma(corpo, 3);
            break;
        case 20:
            definirBitmap(corpo, false);
            break;
        case 36:
            definirBitmap(corpo, true);
            break;
        case 26:
            colocar(corpo);
            break;
        case 5:
            corpo.u16();
            cena.erase(corpo.u16());
            break;
        case 28:
            cena.erase(corpo.u16());
            break;
        // Protection, file attributes, frame labels, metadata, scene names:
        // nothing that changes a picture.
        case 24:
        case 43:
        case 69:
        case 77:
        case 86:
            break;
        default:
            throw Recusa{QStringLiteral("holds tag %1").arg(codigo)};
        }
        return true;
    }

    void mostrarQuadro()
    {
        colocacoes += static_cast<qsizetype>(cena.size());
        if (filme.cenas.size() >= maisQuadros || colocacoes > maisColocacoes)
            throw Recusa{QStringLiteral("too many frames")};
        qint64 arestas = 0;
        // A shape placed at three depths is drawn, and so counted, three times. at() finds each
        // one because definirForma records the count before a shape can be placed.
        for (const auto& [profundidade, colocacao] : cena)
            arestas += arestasDaForma.at(colocacao.forma.get());
        if (arestas > maisArestasPorQuadro)
            throw Recusa{QStringLiteral("too complex a frame")};
        filme.cenas.append(cena);
    }

    void colocar(Leitura& corpo)
    {
        const std::uint8_t marcas = corpo.u8();
        if (marcas & 0x80)
            throw Recusa{QStringLiteral("holds clip actions")};
        if (marcas & 0x40)
            throw Recusa{QStringLiteral("holds a mask")};
        const int profundidade = corpo.u16();
        std::optional<FilmeSimples::Colocacao> nova;
        if (marcas & 0x02) {
            const auto forma = formas.find(corpo.u16());
            if (forma == formas.end())
                throw Recusa{QStringLiteral("places a character that is not a shape of its own")};
            nova = FilmeSimples::Colocacao{forma->second, {}};
        }
        std::optional<QTransform> posicao;
        if (marcas & 0x04)
            posicao = matriz(corpo);
        if ((marcas & 0x08) && !transformacaoNeutra(corpo))
            throw Recusa{QStringLiteral("holds a colour effect")};

        const auto existente = cena.find(profundidade);
        // A move on an occupied depth changes only the given parts: a new shape alone keeps the
        // old matrix. On an empty depth, a move without a shape does nothing, and one with a shape
        // becomes a plain placement, where a missing matrix means the identity.
        const bool mover = marcas & 0x01;
        if (mover && existente == cena.end() && !nova)
            return;
        if (mover && existente != cena.end()) {
            if (nova)
                existente->second.forma = nova->forma;
            if (posicao)
                existente->second.matriz = *posicao;
            return;
        }
        if (nova) {
            nova->matriz = posicao.value_or(QTransform());
            cena[profundidade] = *nova;
        }
    }

    void definirBitmap(Leitura& corpo, bool comAlfa)
    {
        const int id = corpo.u16();
        const int formato = corpo.u8();
        const int largura = corpo.u16();
        const int altura = corpo.u16();
        // Added up before anything is inflated or allocated. The qint64 matters: 65535 x 65535
        // does not fit an int.
        pixels += qint64{largura} * altura;
        if (pixels > maisPixels)
            throw Recusa{QStringLiteral("bitmaps too big")};
        const qsizetype tamanhoPaleta = formato == 3 ? qsizetype{corpo.u8()} + 1 : 0;
        const qsizetype bytesCor = comAlfa ? 4 : 3;
        qsizetype bytesLinha = 0;
        // Palette rows are padded to a multiple of four bytes: a width of 5 takes (5 + 3) / 4 * 4
        // = 8. Format 5 has four bytes a pixel already.
        if (formato == 3)
            bytesLinha = (largura + 3) / 4 * 4;
        else if (formato == 5)
            bytesLinha = qsizetype{largura} * 4;
        else
            throw Recusa{QStringLiteral("holds a bitmap of format %1").arg(formato)};
        const qsizetype tamanhoPaletaBytes = tamanhoPaleta * bytesCor;
        const QByteArray dados = inflarExato(corpo.atual(), corpo.restante(),
                                             tamanhoPaletaBytes + bytesLinha * altura, "a bitmap");
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(dados.constData());
        // The stored colours are premultiplied where they carry alpha; an
        // out-of-range one is clamped so it cannot blend into garbage.
        const auto pixel = [comAlfa](const std::uint8_t* p, bool alfaPrimeiro) {
            // Palette entries put alpha last, while direct pixels have it first, or a byte that is
            // ignored without comAlfa. With alpha 100, a red of 200 becomes 100.
            const int a = comAlfa ? p[alfaPrimeiro ? 0 : 3] : 255;
            const std::uint8_t* rgb = alfaPrimeiro ? p + 1 : p;
            return qRgba(std::min<int>(rgb[0], a), std::min<int>(rgb[1], a), std::min<int>(rgb[2], a), a);
        };
        std::vector<QRgb> paleta;
        for (qsizetype i = 0; i < tamanhoPaleta; ++i)
            paleta.push_back(pixel(bytes + i * bytesCor, false));
        QImage imagem(largura, altura, QImage::Format_ARGB32_Premultiplied);
        if (imagem.isNull() && largura > 0 && altura > 0)
            throw Recusa{QStringLiteral("bitmaps too big")};
        for (int y = 0; y < altura; ++y) {
            const std::uint8_t* linha = bytes + tamanhoPaletaBytes + y * bytesLinha;
            auto* destino = reinterpret_cast<QRgb*>(imagem.scanLine(y));
            for (int x = 0; x < largura; ++x) {
                if (formato == 5)
                    destino[x] = pixel(linha + 4 * x, true);
                else
                    destino[x] = linha[x] < paleta.size() ? paleta[linha[x]] : 0;
            }
        }
        bitmaps[id] = imagem;
    }

    QBrush preenchimento(Leitura& corpo, int versao)
    {
        const int tipo = corpo.u8();
        if (tipo == 0x00)
            return QBrush(cor(corpo, versao >= 3));
        if (tipo == 0x10 || tipo == 0x12) {
            const QTransform quadrado = matriz(corpo);
            // The low four bits count the stops and the top two choose the spread: 0x42 means two
            // stops, reflected.
            const std::uint8_t forma = corpo.u8();
            QGradientStops paradas;
            for (int i = 0; i < (forma & 0x0F); ++i) {
                const double posicao = corpo.u8() / 255.0;
                paradas.append({posicao, cor(corpo, versao >= 3)});
            }
            // The gradient square spans -16384..16384 twips before its matrix.
            std::unique_ptr<QGradient> gradiente;
            if (tipo == 0x10)
                gradiente = std::make_unique<QLinearGradient>(-16384, 0, 16384, 0);
            else
                gradiente = std::make_unique<QRadialGradient>(0, 0, 16384);
            gradiente->setStops(paradas);
            const int espalhamento = forma >> 6;
            gradiente->setSpread(espalhamento == 1   ? QGradient::ReflectSpread
                                 : espalhamento == 2 ? QGradient::RepeatSpread
                                                     : QGradient::PadSpread);
            QBrush pincel(*gradiente);
            pincel.setTransform(quadrado);
            return pincel;
        }
        if (tipo >= 0x40 && tipo <= 0x43) {
            const auto bitmap = bitmaps.find(corpo.u16());
            const QTransform colocacao = matriz(corpo);
            // The matrix is read before this check, so a missing bitmap still leaves corpo at the
            // next style. The empty brush holds its place in the list, which keeps later style
            // numbers right.
            if (bitmap == bitmaps.end() || bitmap->second.isNull())
                return Qt::NoBrush;
            QBrush pincel(bitmap->second);
            pincel.setTransform(colocacao);
            return pincel;
        }
        throw Recusa{QStringLiteral("holds a fill of type %1").arg(tipo)};
    }

    static int contagem(Leitura& corpo, int versao)
    {
        // One byte, unless it is 255 from version 2 on, which announces a 16-bit count; version 1
        // takes 255 as it is.
        const int contagem = corpo.u8();
        return contagem == 0xFF && versao >= 2 ? corpo.u16() : contagem;
    }

    // The fills and outlines of one set of styles: fills first, in their
    // order, then the outlines.
    struct Camada {
        std::vector<QBrush> pinceis;
        std::vector<std::vector<Aresta>> bordas;
        std::vector<QPen> canetas;
        std::vector<QPainterPath> linhas;

        void acrescentarEm(QList<FilmeSimples::Traco>& tracos) const
        {
            for (std::size_t i = 0; i < pinceis.size(); ++i) {
                if (!bordas[i].empty() && pinceis[i].style() != Qt::NoBrush)
                    tracos.append({ligar(bordas[i]), pinceis[i], Qt::NoPen});
            }
            for (std::size_t i = 0; i < canetas.size(); ++i) {
                if (!linhas[i].isEmpty())
                    tracos.append({linhas[i], Qt::NoBrush, canetas[i]});
            }
        }
    };

    Camada estilos(Leitura& corpo, int versao)
    {
        Camada camada;
        const int preenchimentos = contagem(corpo, versao);
        for (int i = 0; i < preenchimentos; ++i)
            camada.pinceis.push_back(preenchimento(corpo, versao));
        camada.bordas.resize(camada.pinceis.size());
        const int linhas = contagem(corpo, versao);
        for (int i = 0; i < linhas; ++i) {
            const int largura = corpo.u16();
            // Width 0 is a hairline: one pixel however it is scaled.
            QPen caneta(cor(corpo, versao >= 3), largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            caneta.setCosmetic(largura == 0);
            camada.canetas.push_back(caneta);
        }
        camada.linhas.resize(camada.canetas.size());
        return camada;
    }

    void definirForma(Leitura& corpo, int versao)
    {
        const int id = corpo.u16();
        retangulo(corpo);
        Camada camada = estilos(corpo, versao);
        int bitsPreenchimento = static_cast<int>(corpo.ub(4));
        int bitsLinha = static_cast<int>(corpo.ub(4));
        auto tracos = std::make_shared<QList<FilmeSimples::Traco>>();
        QPoint ponto;
        qint64 arestas = 0;
        std::size_t preenchimento0 = 0, preenchimento1 = 0, linha = 0;
        // Style numbers count from 1 and 0 means none, so a number equal to the size of the list
        // is still valid.
        const auto indice = [](std::uint32_t valor, std::size_t limite) {
            if (valor > limite)
                throw Recusa{QStringLiteral("damaged: a style out of range")};
            return static_cast<std::size_t>(valor);
        };
        for (;;) {
            if (corpo.ub(1) == 0) {
                const std::uint32_t marcas = corpo.ub(5);
                if (marcas == 0)
                    break;
                if (marcas & 0x01) {
                    const int bits = static_cast<int>(corpo.ub(5));
                    const int x = corpo.sb(bits);
                    ponto = QPoint(x, corpo.sb(bits));
                }
                // These numbers are read with the old bit widths even when new styles follow, but
                // they refer to the new lists. Hence the range check waits until the lists have
                // been replaced.
                std::uint32_t novo0 = (marcas & 0x02) ? corpo.ub(bitsPreenchimento) : preenchimento0;
                std::uint32_t novo1 = (marcas & 0x04) ? corpo.ub(bitsPreenchimento) : preenchimento1;
                std::uint32_t novaLinha = (marcas & 0x08) ? corpo.ub(bitsLinha) : linha;
                if (marcas & 0x10) {
                    // The finished layer goes out before its lists are replaced, so later layers
                    // are painted above it. Numbers not given in this record fall to 0, as the old
                    // ones belong to lists that are gone.
                    camada.acrescentarEm(*tracos);
                    camada = estilos(corpo, versao);
                    bitsPreenchimento = static_cast<int>(corpo.ub(4));
                    bitsLinha = static_cast<int>(corpo.ub(4));
                    novo0 = (marcas & 0x02) ? novo0 : 0;
                    novo1 = (marcas & 0x04) ? novo1 : 0;
                    novaLinha = (marcas & 0x08) ? novaLinha : 0;
                }
                preenchimento0 = indice(novo0, camada.pinceis.size());
                preenchimento1 = indice(novo1, camada.pinceis.size());
                linha = indice(novaLinha, camada.canetas.size());
                continue;
            }
            Aresta aresta{ponto, ponto, ponto, false};
            const bool reta = corpo.ub(1);
            // Stored less two: a field of 0 means 2 bits, one of 15 means 17.
            const int bits = static_cast<int>(corpo.ub(4)) + 2;
            if (reta) {
                if (corpo.ub(1)) {
                    const int dx = corpo.sb(bits);
                    aresta.para += QPoint(dx, corpo.sb(bits));
                } else if (corpo.ub(1)) {
                    aresta.para.ry() += corpo.sb(bits);
                } else {
                    aresta.para.rx() += corpo.sb(bits);
                }
            } else {
                // The control point is relative to the start, and the end to the control point:
                // from (0, 0), deltas (100, 0) and (0, 100) end at (100, 100).
                const int cx = corpo.sb(bits);
                aresta.controle += QPoint(cx, corpo.sb(bits));
                const int ax = corpo.sb(bits);
                aresta.para = aresta.controle + QPoint(ax, corpo.sb(bits));
                aresta.curva = true;
            }
            ponto = aresta.para;
            ++arestas;
            // One edge can border two fills, one on either side. Reversing it for preenchimento0
            // makes a fill's outline run the same way round whichever side names it, so ligar can
            // chain the edges end to start.
            if (preenchimento0 > 0)
                camada.bordas[preenchimento0 - 1].push_back(aresta.invertida());
            if (preenchimento1 > 0)
                camada.bordas[preenchimento1 - 1].push_back(aresta);
            if (linha > 0) {
                QPainterPath& caminho = camada.linhas[linha - 1];
                if (caminho.isEmpty() || caminho.currentPosition() != QPointF(aresta.de))
                    caminho.moveTo(aresta.de);
                aresta.seguir(caminho);
            }
        }
        camada.acrescentarEm(*tracos);
        // The count is stored first, because the move on the next line empties tracos.
        arestasDaForma[tracos.get()] = arestas;
        formas[id] = std::move(tracos);
    }
};

std::optional<FilmeSimples> FilmeSimples::ler(const QByteArray& dados, QString& motivo)
{
    try {
        return LeitorFilmeSimples().ler(dados);
    } catch (const Recusa& recusa) {
        motivo = recusa.motivo;
        return std::nullopt;
    }
}

// Adding the size before the remainder keeps frame 0 from giving -1: with 10 frames, (0 + 10 - 1)
// % 10 is 9. Shapes compare by pointer, so two definitions that look alike count as different.
bool FilmeSimples::igualAoAnterior(int indice) const
{
    return cenas[indice] == cenas[(indice + cenas.size() - 1) % cenas.size()];
}

void FilmeSimples::desenhar(QPainter& pintor, int indice) const
{
    pintor.save();
    pintor.fillRect(quadro, fundo);
    // Qt applies the left factor first, so a point goes through colocacao.matriz in twips, is
    // divided by 20 into pixels, then takes the transform the caller had set. setTransform
    // replaces the old one, so the matrices of successive depths do not add up.
    const QTransform palco = QTransform::fromScale(1 / twipsPorPixel, 1 / twipsPorPixel) * pintor.transform();
    for (const auto& [profundidade, colocacao] : cenas[indice]) {
        pintor.setTransform(colocacao.matriz * palco);
        for (const Traco& traco : *colocacao.forma) {
            if (traco.pincel.style() != Qt::NoBrush)
                pintor.fillPath(traco.caminho, traco.pincel);
            if (traco.caneta.style() != Qt::NoPen)
                pintor.strokePath(traco.caminho, traco.caneta);
        }
    }
    pintor.restore();
}
