// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class PastaTemporaria;

// Writes a language file with the given sections into the temporary program
// folder and activates it. Call it before anything asks for a language text.
void ativarIdiomaTeste(const PastaTemporaria& pasta, const QByteArray& secoes);
