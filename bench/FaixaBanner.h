// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The banner strip's row: runs the built program on the X display this
// process is on (with the PulseAudio server it is given), and prints the CPU
// and memory of its whole process tree, stopped and playing at 240 BPM, with
// its window seen and covered, and how soon the first banner frame shows.
// segundos: length of each measured stretch.
int medirFaixaBanner(double segundos);
