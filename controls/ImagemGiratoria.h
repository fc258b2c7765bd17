// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/ControleImagem.h"

// A picture control that paints its picture centred and turned about its
// centre by Angle degrees, counter-clockwise for positive angles, smoothly and
// with nothing painted around the turned picture.
class ImagemGiratoria : public ControleImagem {
    Q_OBJECT
    Q_PROPERTY(double Angle READ Angle WRITE SetAngle)

public:
    explicit ImagemGiratoria(QWidget* pai = nullptr);

    double Angle() const;
    void SetAngle(double graus);

protected:
    void pintar(QPainter& pintor) override;
    bool cobreControle() const override;

private:
    // Whether every pixel along the picture's edges is transparent.
    bool contornoTransparente();

    double angulo = 0;
    qint64 figuraExaminada = 0;  // the cache key of the picture contornoTransparente last looked at
    bool contornoVazio = false;
};
