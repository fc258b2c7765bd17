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
    const qsizetype tamanho = aparada.size();
    if (aparada.front() == '[') {
        // No closing bracket is required: the last character is dropped whatever it is.
        const QByteArray secao = aparada.sliced(1, std::max<qsizetype>(tamanho - 2, 0)).toByteArray();
        return {linha, true, secao, {}};
    }
    const qsizetype igual = linha.indexOf('=');
    const qsizetype tamanhoChave = std::max<qsizetype>(igual, 0);
    // The value's extent is measured on the trimmed line but taken from the
    // untrimmed one: it keeps at most two trailing blanks, and blanks before the
    // key beyond two shorten it.
    const qsizetype inicioValor = tamanhoChave + 1;
    const qsizetype tamanhoValor =
        std::clamp<qsizetype>(tamanho - tamanhoChave + 1, 0, std::max<qsizetype>(linha.size() - inicioValor, 0));
    QByteArray valor = inicioValor < linha.size() ? linha.sliced(inicioValor, tamanhoValor).toByteArray()
                                                  : QByteArray();
    valor.replace("#", "\r\n");
    return {linha, false, linha.first(tamanhoChave).toByteArray(), valor};
}

}  // namespace

QList<LinhaIdioma> lerLinhasIdioma(QByteArrayView texto)
{
    const qsizetype nulo = texto.indexOf('\0');
    if (nulo >= 0)
        texto = texto.first(nulo);
    QList<LinhaIdioma> linhas;
    qsizetype inicio = 0;
    while (inicio <= texto.size()) {
        qsizetype fim = inicio;
        while (fim < texto.size() && texto[fim] != '\r' && texto[fim] != '\n')
            ++fim;
        const QByteArrayView linha = texto.sliced(inicio, fim - inicio);
        const QByteArrayView aparada = aparar(linha, ehBranco);
        if (!aparada.isEmpty())
            linhas.append(analisar(linha, aparada));
        if (fim + 1 < texto.size() && texto[fim] == '\r' && texto[fim + 1] == '\n')
            ++fim;
        inicio = fim + 1;
    }
    return linhas;
}
