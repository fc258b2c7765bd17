// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RotateButtonHandler.h"

#include "controls/ImagemGiratoria.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Turns pointer positions into an angle of the picture and that angle into a whole value, and back
// again when a value is set. The middle of the range stands at angle 0, lower values at positive
// angles and higher ones at negative. A mouse event goes through girarPara and then updateValue,
// while step goes through setValue, which stores the value itself as well as the angle.
RotateButtonHandler::RotateButtonHandler(ImagemGiratoria* image, int minValue, int maxValue,
                                         int maxAngle)
    : image(image),
      centerX(image->width() / 2),
      centerY(image->height() / 2),
      minValue(minValue),
      maxValue(maxValue),
      maxAngle(maxAngle),
      value((minValue + maxValue) / 2)
{
}

void RotateButtonHandler::setValue(int t)
{
    const long long meio = (minValue + maxValue) / 2;
    const long long doisA = 2LL * maxAngle;
    // For 30 to 240 over 140 degrees, 126 gives (280 x 126 - 135 x 280) / 210 = -12, so the angle
    // is 12.
    const double giro = static_cast<double>(doisA * t - meio * doisA) / (maxValue - minValue);
    image->SetAngle(-std::trunc(giro));
    // Kept as given, not read back, because the angle is cut to whole degrees: in that range 100
    // turns to 46 degrees, which would read back as 101.
    value = t;
}

int RotateButtonHandler::getValue() const
{
    return value;
}

void RotateButtonHandler::step(int delta)
{
    int novo = std::clamp(value + delta, minValue, maxValue);
    // With a top of 240 and a value of 243, a step of +1 is clamped to 240, which would move the
    // knob backwards, so 243 stays. A step of -1 goes to 240.
    if ((delta > 0 && novo < value) || (delta < 0 && novo > value))
        novo = value;
    setValue(novo);
}

int RotateButtonHandler::getMinValue() const
{
    return minValue;
}

int RotateButtonHandler::getMaxValue() const
{
    return maxValue;
}

void RotateButtonHandler::mouseDown(Qt::MouseButton, EstadoShift, int x, int y)
{
    girarPara(x, y);
    updateValue();
}

void RotateButtonHandler::mouseMove(EstadoShift shift, int x, int y)
{
    if (shift.botoes.testFlag(Qt::LeftButton))
        girarPara(x, y);
    updateValue();
}

void RotateButtonHandler::updateValue()
{
    // Multiplying before dividing keeps whole angles exact: 12 degrees give
    // back 126, where 152/280 x 210 in binary floating point falls just short
    // of 114 and would give 127.
    const double passos = (maxAngle + image->Angle()) * (maxValue - minValue) / (2.0 * maxAngle);
    // Cutting toward zero keeps the ends firm: for 30 to 240 over 140 degrees, -140.9 still gives
    // 240 and 140.9 still gives 30.
    value = maxValue - static_cast<int>(std::trunc(passos));
}

void RotateButtonHandler::girarPara(int x, int y)
{
    const int dx = x - centerX;
    const int dy = y - centerY;
    double direcao;
    if (dx != 0) {
        // Zero is straight up and counter-clockwise is positive, with y growing downward. Ten
        // right and ten down give -45 - 90 = -135. The arctangent covers half a turn, so the left
        // side needs the 180 added below.
        direcao = -std::atan(static_cast<double>(dy) / dx) * 180 / std::numbers::pi - 90;
        if (dx < 0)
            direcao += 180;
    } else if (dy < 0) {
        direcao = 0;
    } else if (dy > 0) {
        direcao = -180;
    } else {
        // On the exact centre there is no direction, so the knob keeps its angle.
        return;
    }
    // Straight below the knob lies a dead sector that keeps the knob still.
    if (direcao > -141 && direcao < 141)
        image->SetAngle(direcao);
}
