// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PastaTemporaria;

// Copies the language files that the build packed into the temporary program
// folder and, with banners, the house banners into its Banner/.
void copiarProgramaConstruido(const PastaTemporaria& pasta, bool banners = true);
