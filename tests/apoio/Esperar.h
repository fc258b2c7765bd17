// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Runs the event loop until condicao holds or limiteMs milliseconds have passed;
// returns condicao's last value.
bool esperarAte(const std::function<bool()>& condicao, int limiteMs);

// Runs the event loop for a while.
void processarEventos(int milissegundos);
