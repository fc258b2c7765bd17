// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// A left press and release at the middle of the control, delivered to whatever
// the user sees there: the control itself, or a picture lying over it, which
// then takes the click as it would take the mouse's. Keys and assistive
// technology press the window's picture buttons through this, so a press
// behaves exactly as a click there would.
void clicarComoMouse(QWidget* controle);
