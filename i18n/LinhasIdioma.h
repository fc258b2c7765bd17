// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <functional>

// One non-blank line of a language text file, in the file's single-byte code page.
struct LinhaIdioma {
    // The untrimmed line, a view into the text that was read.
    QByteArrayView linha;
    bool cabecalho;
    // A section header's name, or a value line's key (the untrimmed text before
    // its first "="; empty when the line has none).
    QByteArray nome;
    // A value line's value, every "#" already turned into CR LF.
    QByteArray valor;
};

// Calls visitar with each non-blank line of a language text, in order. CR, LF and
// CR LF end a line; a NUL byte ends the text. A blank is any byte of code 32 or less.
void percorrerLinhasIdioma(QByteArrayView texto, const std::function<void(const LinhaIdioma&)>& visitar);

// The same lines as a list.
QList<LinhaIdioma> lerLinhasIdioma(QByteArrayView texto);
