// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

// Runs acao on the next modal window as soon as it is open and active (polled from the event
// loop that the window's own exec runs), so a test can answer a dialog or a box.
void quandoAbrirJanelaModal(std::function<void(QWidget*)> acao);
