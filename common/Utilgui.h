// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class DException;

// Shows the exception's message (never its context entries) in a box titled
// with the application's name.
void mostrarErro(DException* erro);

// Starts a program found on PATH, or opens a document with the desktop's
// default application. Nothing goes through a shell: the file and the
// parameters are arguments, so no text in them can change what runs.
// Throws ErroArquivo when nothing could be started.
void abrirDocumento(const QString& arquivo, const QString& parametros);
