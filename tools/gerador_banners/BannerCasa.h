#pragma once

#include <QByteArray>
#include <QString>

// The house banner: the program's name, one tip and a little metronome that
// swings at 120 beats per minute while four beat lights follow it. In dica,
// text between asterisks is highlighted ("Click *TAP* on every beat"). Throws
// std::invalid_argument when the tip is too long to fit.
QByteArray criarBannerCasa(const QString& dica);
