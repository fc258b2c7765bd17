// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// The text without the bytes at both ends for which ehBranco holds; each file
// format has its own idea of a blank.
template <typename Branco>
QByteArrayView aparar(QByteArrayView texto, Branco ehBranco)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && ehBranco(texto[inicio]))
        ++inicio;
    while (fim > inicio && ehBranco(texto[fim - 1]))
        --fim;
    return texto.sliced(inicio, fim - inicio);
}
