// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PerfilIni.h"

#include "common/Aparar.h"

#include <algorithm>

namespace perfil {
namespace {

bool ehBranco(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView aparar(QByteArrayView texto)
{
    return ::aparar(texto, ehBranco);
}

bool mesmoNome(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArrayView semAspas(QByteArrayView valor)
{
    if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') && valor.back() == valor.front())
        return valor.sliced(1, valor.size() - 2);
    return valor;
}

// Calls visitar(secao, chave, valor) for each section header (chave null) and
// each key line, reading the file a line at a time; stops when it returns false.
template <typename Visitante>
void percorrer(const QString& caminho, qint64 limite, Visitante&& visitar)
{
    QFile arquivo(caminho);
    if (!arquivoLimitado::abrir(arquivo, limite))
        return;
    while (!arquivo.atEnd()) {
        const QByteArray fisica = arquivo.readLine();
        // CR, LF and CR LF all end a line; the empty lines between CR and LF are skipped.
        for (const QByteArray& linha : fisica.split('\r')) {
            const QByteArrayView aparada = aparar(QByteArrayView(linha).chopped(linha.endsWith('\n') ? 1 : 0));
            if (aparada.isEmpty() || aparada.front() == ';')
                continue;
            if (aparada.front() == '[') {
                const qsizetype fecha = aparada.indexOf(']');
                if (!visitar(aparar(aparada.sliced(1, (fecha < 0 ? aparada.size() : fecha) - 1)), QByteArrayView(),
                             QByteArrayView()))
                    return;
                continue;
            }
            const qsizetype igual = aparada.indexOf('=');
            const QByteArrayView chave = aparar(aparada.first(igual < 0 ? aparada.size() : igual));
            const QByteArrayView valor = igual < 0 ? QByteArrayView("") : aparar(aparada.sliced(igual + 1));
            if (!visitar(QByteArrayView(), chave, valor))
                return;
        }
    }
}

}  // namespace

std::vector<QByteArray> lerTextos(const QString& arquivo, QByteArrayView secao, std::initializer_list<Chave> chaves,
                                  qint64 limite)
{
    std::vector<QByteArray> resultados;
    std::vector<bool> achadas(chaves.size(), false);
    for (const Chave& chave : chaves)
        resultados.push_back(chave.padrao.toByteArray());
    std::size_t faltam = chaves.size();
    bool dentro = false;
    percorrer(arquivo, limite, [&](QByteArrayView nomeSecao, QByteArrayView nomeChave, QByteArrayView valor) {
        if (nomeChave.isNull()) {
            // Only the first section of that name is searched.
            if (dentro)
                return false;
            dentro = mesmoNome(nomeSecao, secao);
            return true;
        }
        if (!dentro)
            return true;
        std::size_t i = 0;
        for (const Chave& chave : chaves) {
            if (!achadas[i] && mesmoNome(nomeChave, chave.nome)) {
                achadas[i] = true;
                const QByteArrayView texto = semAspas(valor);
                resultados[i] = texto.first(std::min<qsizetype>(texto.size(), tamanhoMaximoValor)).toByteArray();
                --faltam;
            }
            ++i;
        }
        return faltam > 0;
    });
    return resultados;
}

}  // namespace perfil
