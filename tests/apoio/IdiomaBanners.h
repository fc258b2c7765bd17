// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class PastaTemporaria;

// Writes a language file with the banner server settings into the program
// folder and activates it. Call before anything else uses the language manager.
void ativarIdiomaBanners(const PastaTemporaria& pasta, const QString& urlListaBanners,
                         const QString& idProduto = QStringLiteral("metronomo"));
