// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <cstdint>
#include <optional>

// A colour with alpha, as the movie's shapes and colour transforms store it.
struct CorSwf {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Placement of a character: scale, rotation and translation. Translation is in
// pixels; the writer converts to twips.
struct MatrizSwf {
    double escalaX = 1, escalaY = 1, giro0 = 0, giro1 = 0, x = 0, y = 0;

    static MatrizSwf translacao(double x, double y);
    // Turns by graus (clockwise on screen, the y axis points down) about the
    // character's origin, then moves the origin to (x, y).
    static MatrizSwf rotacao(double graus, double x, double y);
};

// Multiplies each channel by a factor (1 keeps it) and then adds a term.
struct TransformacaoCorSwf {
    double multR = 1, multG = 1, multB = 1, multA = 1;
    int somaR = 0, somaG = 0, somaB = 0, somaA = 0;
};

// One vector shape: fill and line styles plus one or more closed outlines.
// Coordinates are in pixels, relative to the shape's own origin.
class FormaSwf {
public:
    // Each returns the 1-based index that contorno() takes.
    int preenchimentoSolido(CorSwf cor);
    // A gradient along the x axis, from x0 to x1; paradas pair a position
    // (0 to 255) with a colour.
    int preenchimentoGradiente(const QList<QPair<std::uint8_t, CorSwf>>& paradas, double x0, double x1);
    // The same along the y axis, from y0 down to y1.
    int preenchimentoGradienteVertical(const QList<QPair<std::uint8_t, CorSwf>>& paradas, double y0, double y1);
    // A gradient from the centre (cx, cy) out to raio.
    int preenchimentoRadial(const QList<QPair<std::uint8_t, CorSwf>>& paradas, double cx, double cy, double raio);
    // The bitmap idBitmap drawn 1:1 with its top-left corner at (x, y).
    int preenchimentoBitmap(std::uint16_t idBitmap, double x, double y);
    int linha(double largura, CorSwf cor);

    // A closed outline through pontos; a point flagged as control bends the
    // edge into a quadratic curve towards the next point.
    struct Ponto {
        QPointF p;
        bool controle = false;
    };
    void contorno(const QList<Ponto>& pontos, int preenchimento, int linha = 0);
    void retangulo(double x, double y, double largura, double altura, int preenchimento, int linha = 0);
    void circulo(double cx, double cy, double raio, int preenchimento, int linha = 0);
    void poligono(const QList<QPointF>& pontos, int preenchimento, int linha = 0);

    QByteArray corpo(std::uint16_t id) const;

private:
    // The gradient square centred on (cx, cy), lado pixels wide, turned by graus.
    int gradiente(std::uint8_t tipo, const QList<QPair<std::uint8_t, CorSwf>>& paradas, double cx, double cy,
                  double lado, double graus = 0);

    struct Contorno {
        QList<Ponto> pontos;
        int preenchimento;
        int linha;
    };
    QList<QByteArray> preenchimentos;
    QList<QByteArray> linhas;
    QList<double> largurasLinha;
    QList<Contorno> contornos;
};

// Builds a Flash movie of one fixed size and frame rate, tag by tag, and
// writes it zlib-compressed.
class EscritorSwf {
public:
    EscritorSwf(int largura, int altura, int quadrosPorSegundo);

    void corDeFundo(CorSwf cor);
    // Opaque or translucent bitmap; returns its character id.
    std::uint16_t definirBitmap(const QImage& imagem);
    std::uint16_t definirForma(const FormaSwf& forma);
    void colocar(std::uint16_t profundidade, std::uint16_t id, const MatrizSwf& matriz,
                 const std::optional<TransformacaoCorSwf>& cor = std::nullopt);
    // Changes the placement of what lies at profundidade.
    void mover(std::uint16_t profundidade, const MatrizSwf& matriz,
               const std::optional<TransformacaoCorSwf>& cor = std::nullopt);
    void mostrarQuadro();

    // The complete file; the writer is spent afterwards.
    QByteArray finalizar();

private:
    int largura;
    int altura;
    int quadrosPorSegundo;
    int quadros = 0;
    std::uint16_t proximoId = 1;
    QByteArray tags;

    void tag(int codigo, const QByteArray& corpo);
    void colocarObjeto(bool mover, std::uint16_t profundidade, std::optional<std::uint16_t> id,
                       const MatrizSwf& matriz, const std::optional<TransformacaoCorSwf>& cor);
};
