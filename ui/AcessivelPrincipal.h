// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TformPrincipal;

// Makes the main window's picture controls known to assistive technology:
// installs, once, the interfaces that give them names, roles, states and
// values. Call it before the window's controls exist, so no control is first
// described by Qt's plain widget interface.
void instalarAcessibilidade();

// Names the controls and gives each a tooltip with its keys, from the
// language; the start, stop and tap keys are named by their captions.
void nomearControles(TformPrincipal* janela);
