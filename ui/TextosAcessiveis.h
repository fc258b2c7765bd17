// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The names that assistive technology reads for the main window's controls
// (section "fmPrincipalAcessivel" of the language), the keys that work them
// (section "teclas"), the texts of the panel's lists and levels (section
// "fmPrincipalAbaMetronomo"), of the sounds window ("fmSons") and of the
// setlist window and its boxes ("fmRepertorio") and of the practice window
// ("fmPratica"). A language file without such a text gets the English one.
QString nomeAcessivel(const QString& chave);
QString textoTecla(const QString& chave);
QString textoPainel(const QString& chave);
QString textoSons(const QString& chave);
QString textoRepertorio(const QString& chave);
QString textoPratica(const QString& chave);
// A tooltip: the control's name with its keys in brackets.
QString comTeclas(const QString& nome, const QString& teclas);
