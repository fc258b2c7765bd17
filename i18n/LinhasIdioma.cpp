// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LinhasIdioma.h"

#include "common/Aparar.h"

#include <algorithm>

namespace {

bool ehBranco(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

LinhaIdioma analisar(QByteArrayView linha, QByteArrayView aparada)
{
    if (aparada.front() == '[') {
        // No closing bracket is required: the last character is dropped whatever it is.
        const QByteArray secao = aparada.sliced(1, std::max<qsizetype>(aparada.size() - 2, 0)).toByteArray();
        return {linha, true, secao, {}};
    }
    const qsizetype tamanhoChave = std::max<qsizetype>(linha.indexOf('='), 0);
    // The value's length is measured on the trimmed line but taken from the
    // untrimmed one: it keeps at most two trailing blanks, and blanks before the
    // key beyond two shorten it.
    const QByteArrayView resto = linha.sliced(std::min(tamanhoChave + 1, linha.size()));
    QByteArray valor =
        resto.first(std::clamp<qsizetype>(aparada.size() - tamanhoChave + 1, 0, resto.size())).toByteArray();
    valor.replace("#", "\r\n");
    return {linha, false, linha.first(tamanhoChave).toByteArray(), valor};
}

}  // namespace

void percorrerLinhasIdioma(QByteArrayView texto, const std::function<void(const LinhaIdioma&)>& visitar)
{
    const qsizetype nulo = texto.indexOf('\0');
    if (nulo >= 0)
        texto = texto.first(nulo);
    qsizetype inicio = 0;
    while (inicio <= texto.size()) {
        qsizetype fim = inicio;
        while (fim < texto.size() && texto[fim] != '\r' && texto[fim] != '\n')
            ++fim;
        const QByteArrayView linha = texto.sliced(inicio, fim - inicio);
        const QByteArrayView aparada = aparar(linha, ehBranco);
        if (!aparada.isEmpty())
            visitar(analisar(linha, aparada));
        if (fim + 1 < texto.size() && texto[fim] == '\r' && texto[fim + 1] == '\n')
            ++fim;
        inicio = fim + 1;
    }
}

QList<LinhaIdioma> lerLinhasIdioma(QByteArrayView texto)
{
    QList<LinhaIdioma> linhas;
    percorrerLinhasIdioma(texto, [&linhas](const LinhaIdioma& linha) { linhas.append(linha); });
    return linhas;
}
