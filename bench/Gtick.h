// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// gtick, driven as a user drives it: its settings in the run control file it
// reads at start (which it invites users to edit), and Start pressed with its
// own shortcut in its window.

// Writes gtick's run control file into casa (its HOME): the tempo, a 4/4
// meter with the first beat accented, output to PulseAudio.
bool configurarGtick(const QString& casa, int bpm);
// Waits for gtick's window on the X display and presses Ctrl+S (Start) in it.
bool iniciarGtick(const QString& tela);
