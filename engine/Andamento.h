// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tempos the metronome plays, in quarter notes per minute: the knob's
// sweep, the tap estimate's range and what the remote and the files accept.
inline constexpr int tempoMinimo = 30;
inline constexpr int tempoMaximo = 240;

// The longest count-in, in bars: what the engine, the practice window, the
// remote and the files accept.
inline constexpr int contagemMaxima = 2;
