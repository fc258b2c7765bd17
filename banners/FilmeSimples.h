// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <map>
#include <memory>
#include <optional>

class QPainter;

// A Flash movie made only of still shapes and bitmaps placed and moved frame
// by frame: no script, sound, text, sprite, morph, mask or colour effect. Such
// a movie is drawn here directly, at a small fraction of what the Flash
// runtime in the browser engine costs for each frame; any other movie is left
// to the runtime.
class FilmeSimples {
public:
    // The movie in dados, or nullopt with motivo telling what it holds beyond
    // such a movie or where it is damaged.
    static std::optional<FilmeSimples> ler(const QByteArray& dados, QString& motivo);

    // The movie's own frame, in pixels.
    QRectF quadroFilme() const { return quadro; }
    double quadrosPorSegundo() const { return taxa; }
    int quadros() const { return static_cast<int>(cenas.size()); }
    QColor corDeFundo() const { return fundo; }
    // Whether frame indice shows the same picture as the one before it (for
    // the first frame: as the last, which the loop comes back from).
    bool igualAoAnterior(int indice) const;
    // Draws frame indice in the movie's pixels onto pintor (the background included).
    void desenhar(QPainter& pintor, int indice) const;

    // One fill or outline of a shape, in twips.
    struct Traco {
        QPainterPath caminho;
        QBrush pincel = Qt::NoBrush;
        QPen caneta = Qt::NoPen;
    };
    struct Colocacao {
        std::shared_ptr<const QList<Traco>> forma;
        QTransform matriz;
        bool operator==(const Colocacao& outra) const = default;
    };
    // What each depth shows in one frame, drawn from the lowest depth up.
    using Cena = std::map<int, Colocacao>;

private:
    QRectF quadro;
    double taxa = 12;
    QColor fundo = Qt::white;
    QList<Cena> cenas;

    friend class LeitorFilmeSimples;
};
