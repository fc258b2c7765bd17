// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

// Runs acao on the next modal window as soon as it is open and active (polled from the event
// loop that the window's own exec runs), so a test can answer a dialog or a box.
void quandoAbrirJanelaModal(std::function<void(QWidget*)> acao);

// A click on the window's push button of that object name.
void clicarNaJanela(QWidget* janela, const char* botao);
// A key to the window's control that has the focus.
void teclarNaJanela(QWidget* janela, Qt::Key tecla);
