// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/EstadoShift.h"

#include <Qt>

class ImagemGiratoria;

// Makes a rotating picture work as a knob over a range of values: the lowest
// value sits maxAngle degrees counter-clockwise from straight up, the highest
// as far clockwise. The picture's angle is the only store of the knob's
// position; value is set directly or read back from that angle.
class RotateButtonHandler {
public:
    // Takes the centre from the picture's current size; does not turn it.
    RotateButtonHandler(ImagemGiratoria* image, int minValue, int maxValue, int maxAngle);

    // Turns the picture to the value's angle, also past the ends of the sweep.
    void setValue(int t);
    int getValue() const;
    // Turns the knob by delta within its sweep, as a hand on it would: a value
    // beyond an end (left by the plus and minus buttons) moves only toward the
    // sweep, and a value outside it joins it at the nearest end.
    void step(int delta);
    int getMinValue() const;
    int getMaxValue() const;
    // Turns toward the pointer whatever the button, then reads the value back.
    void mouseDown(Qt::MouseButton button, EstadoShift shift, int x, int y);
    // Turns toward the pointer only with the left button held.
    void mouseMove(EstadoShift shift, int x, int y);
    void updateValue();

private:
    ImagemGiratoria* image;
    int centerX;
    int centerY;
    int minValue;
    int maxValue;
    int maxAngle;
    int value;

    void girarPara(int x, int y);
};
