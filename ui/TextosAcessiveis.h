#pragma once

#include <QString>

// The names that assistive technology reads for the main window's controls
// (section "fmPrincipalAcessivel" of the language) and the keys that work them
// (section "teclas"). A language file without such a text gets the English one.
QString nomeAcessivel(const QString& chave);
QString textoTecla(const QString& chave);
// A tooltip: the control's name with its keys in brackets.
QString comTeclas(const QString& nome, const QString& teclas);
