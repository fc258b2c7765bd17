// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

// The mouse buttons held and the modifier keys down when a mouse event arrived.
struct EstadoShift {
    Qt::MouseButtons botoes;
    Qt::KeyboardModifiers teclas;
};
