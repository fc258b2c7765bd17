#include "platform/PerfilIni.h"

#include "common/Aparar.h"

#include <QFile>

namespace perfil {
namespace {

bool ehBranco(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray aparar(QByteArrayView texto)
{
    return ::aparar(texto, ehBranco).toByteArray();
}

bool mesmoNome(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray semAspas(QByteArray valor)
{
    if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'')
        && valor.back() == valor.front())
        return valor.mid(1, valor.size() - 2);
    return valor;
}

// Walks the lines of the file, calling the visitor with each section header
// (chave empty, secao set) and each key line; stops when it returns false.
template <typename Visitante>
void percorrer(const QString& arquivo, Visitante&& visitar)
{
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        return;
    const QByteArray conteudo = entrada.readAll();
    // CR, LF and CR LF all end a line; the empty lines between CR and LF are skipped.
    QByteArray normalizado = conteudo;
    normalizado.replace('\r', '\n');
    for (const QByteArray& linha : normalizado.split('\n')) {
        const QByteArray aparada = aparar(linha);
        if (aparada.isEmpty() || aparada.front() == ';')
            continue;
        if (aparada.front() == '[') {
            const qsizetype fecha = aparada.indexOf(']');
            const QByteArray nome = aparar(QByteArrayView(aparada).sliced(
                1, (fecha < 0 ? aparada.size() : fecha) - 1));
            if (!visitar(nome, QByteArray(), QByteArray(), true))
                return;
            continue;
        }
        const qsizetype igual = aparada.indexOf('=');
        const QByteArray chave = aparar(QByteArrayView(aparada).first(igual < 0 ? aparada.size() : igual));
        const QByteArray valor = igual < 0 ? QByteArray() : aparar(QByteArrayView(aparada).sliced(igual + 1));
        if (!visitar(QByteArray(), chave, valor, false))
            return;
    }
}

}  // namespace

QByteArray lerTexto(const QString& arquivo, QByteArrayView secao, QByteArrayView chave,
                    QByteArrayView padrao)
{
    QByteArray resultado = padrao.toByteArray();
    bool dentro = false;
    bool secaoVista = false;
    percorrer(arquivo, [&](const QByteArray& nomeSecao, const QByteArray& nomeChave,
                           const QByteArray& valor, bool cabecalho) {
        if (cabecalho) {
            // Only the first section of that name is searched.
            if (secaoVista)
                return false;
            dentro = mesmoNome(nomeSecao, secao);
            secaoVista = dentro;
            return true;
        }
        if (dentro && mesmoNome(nomeChave, chave)) {
            resultado = semAspas(valor).left(tamanhoMaximoValor);
            return false;
        }
        return true;
    });
    return resultado;
}

}  // namespace perfil
