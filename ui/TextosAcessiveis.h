// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The names that assistive technology reads for the main window's controls
// (section "fmPrincipalAcessivel" of the language), the keys that work them
// (section "teclas"), the texts of the panel's lists and levels (section
// "fmPrincipalAbaMetronomo") and of the sounds window ("fmSons"). A language
// file without such a text gets the English one.
QString nomeAcessivel(const QString& chave);
QString textoTecla(const QString& chave);
QString textoPainel(const QString& chave);
QString textoSons(const QString& chave);
// A tooltip: the control's name with its keys in brackets.
QString comTeclas(const QString& nome, const QString& teclas);
