// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/TextosAssistente.h"

// Builds language file lines with CRLF ends in three sections, where a key of the wizard's section
// gets its own name in angle brackets as its text, so that titulo gives "titulo=<titulo>".
QByteArray textosAssistente()
{
    // The wizard's section header comes last, so the lines the loop appends fall under it.
    QByteArray secoes = "[geral]\r\nnomeAplicacao=Metronomo\r\n"
                        "[exception]\r\narquivoNaoEncontrado=File not found: '\r\n"
                        "erroDriver=No such MIDI device.\r\n"
                        "dispositivoNaoAbriu=<dispositivoNaoAbriu>\r\n"
                        "[fmAssistenteConfiguracaoDriver]\r\n";
    for (const char* chave :
         {"titulo", "lblTitulo1-A", "lblExplicacao1-A", "btnEscutando", "btnNaoEscutando", "btnProsseguir",
          "btnCancelar", "btnFinalizar", "lblLinkVolumeWindows", "lblTitulo2-A", "lblExplicacao2-A1",
          "lblExplicacao2-A2", "lblTitulo2-B", "lblExplicacao2-B", "lblTitulo2-C", "lblExplicacao2-C",
          "lblTitulo2-D", "lblExplicacao2-D", "lblTitulo2-E", "erroAbrirVolumeWindows"})
        secoes += QByteArray(chave) + "=<" + chave + ">\r\n";
    return secoes;
}
