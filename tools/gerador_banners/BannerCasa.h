// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The house banner: the program's name (marca), one tip and a little
// metronome whose pendulum swings. In dica, text between asterisks is
// highlighted ("Click *TAP* on every beat") and text between brackets is drawn
// as a key of the keyboard ("Press [Space]"). Throws std::invalid_argument
// when the tip is too long to fit.
QByteArray criarBannerCasa(const QString& marca, const QString& dica);
