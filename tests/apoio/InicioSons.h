// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

// Where each sound of a recording starts, in samples: the first sample whose
// magnitude passes a fiftieth of the recording's peak after at least pausa
// samples below it, so what rings on between sounds must stay under that. The
// recording may start in the middle of a sound: only a sound after a pause
// counts, the first one included.
std::vector<std::size_t> iniciosSons(const std::vector<float>& amostras, std::size_t pausa);
