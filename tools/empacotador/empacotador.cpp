// SPDX-License-Identifier: GPL-3.0-or-later
// Packs one language: copies its text file, appends its JPEG pictures to the
// picture file and writes each picture's "offset,length" into the text, as the
// value of the key that names the picture. Text values given with --texto (the
// build's settings) replace the values of their keys the same way.
//
//   empacotador <source .idm> <target .idm> <target .dat>
//               [<section>/<key>=<picture.jpg> | --texto <section>/<key>=<text>]...

#include "i18n/LinhasIdioma.h"
#include "platform/PaginaCodigo.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

struct Falha : std::runtime_error {
    explicit Falha(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// Part of the text to write in place of the bytes [inicio, fim).
struct Troca {
    qsizetype inicio;
    qsizetype fim;
    QByteArray novo;
};

QByteArray ler(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Falha(QStringLiteral("cannot read %1: %2").arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}

void gravar(const QString& caminho, const QByteArray& conteudo)
{
    // All or nothing, so a failed build never leaves half a language behind.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw Falha(QStringLiteral("cannot write %1: %2").arg(caminho, arquivo.errorString()));
}

// The value line that a lookup of chave in secao finds: in the section's first
// header, the first line with that key.
const LinhaIdioma& linhaDaChave(const QList<LinhaIdioma>& linhas, const QByteArray& secao, const QByteArray& chave)
{
    auto linha = std::find_if(linhas.begin(), linhas.end(),
                              [&](const LinhaIdioma& l) { return l.cabecalho && l.nome == secao; });
    if (linha == linhas.end())
        throw Falha(QStringLiteral("no section [%1] in the text").arg(QString::fromLatin1(secao)));
    for (++linha; linha != linhas.end() && !linha->cabecalho; ++linha) {
        if (linha->nome == chave)
            return *linha;
    }
    throw Falha(QStringLiteral("no key %1 in section [%2]").arg(QString::fromLatin1(chave), QString::fromLatin1(secao)));
}

// A section and key named on the command line as "<section>/<key>=<rest>".
struct Atribuicao {
    QByteArray secao;
    QByteArray chave;
    QString resto;
};

Atribuicao lerAtribuicao(const QString& argumento, const QString& forma)
{
    const qsizetype igual = argumento.indexOf(QLatin1Char('='));
    const qsizetype barra = argumento.indexOf(QLatin1Char('/'));
    if (barra <= 0 || igual <= barra + 1)
        throw Falha(QStringLiteral("expected %1, got %2").arg(forma, argumento));
    return {argumento.first(barra).toLatin1(), argumento.sliced(barra + 1, igual - barra - 1).toLatin1(),
            argumento.sliced(igual + 1)};
}

// A text value as the language file stores it. The file has no escapes: a "#"
// would come back as a line break, and a line end would split the entry.
QByteArray valorTexto(const QString& texto)
{
    const QByteArray bytes = textoPara1252(texto);
    if (textoDe1252(bytes) != texto || texto.contains(QLatin1Char('#')) || texto.contains(QLatin1Char('\r'))
        || texto.contains(QLatin1Char('\n')))
        throw Falha(QStringLiteral("%1 cannot be written as a language text value").arg(texto));
    return bytes;
}

void empacotar(const QStringList& argumentos)
{
    if (argumentos.size() < 3)
        throw Falha(QStringLiteral("usage: empacotador <source .idm> <target .idm> <target .dat> "
                                   "[<section>/<key>=<picture.jpg> | --texto <section>/<key>=<text>]..."));
    const QByteArray texto = ler(argumentos[0]);
    const QList<LinhaIdioma> linhas = lerLinhasIdioma(texto);
    QByteArray imagens;
    QList<Troca> trocas;
    for (qsizetype i = 3; i < argumentos.size(); ++i) {
        const bool ehTexto = argumentos[i] == QLatin1String("--texto");
        if (ehTexto && ++i == argumentos.size())
            throw Falha(QStringLiteral("--texto needs <section>/<key>=<text>"));
        const Atribuicao atribuicao = lerAtribuicao(
            argumentos[i], ehTexto ? QStringLiteral("<section>/<key>=<text>") : QStringLiteral("<section>/<key>=<picture.jpg>"));
        QByteArray novo;
        if (ehTexto) {
            novo = valorTexto(atribuicao.resto);
        } else {
            const QByteArray jpeg = ler(atribuicao.resto);
            if (!jpeg.startsWith("\xFF\xD8\xFF"))
                throw Falha(QStringLiteral("%1 is not a JPEG file").arg(atribuicao.resto));
            novo = QByteArray::number(imagens.size()) + ',' + QByteArray::number(jpeg.size());
            imagens += jpeg;
        }
        const LinhaIdioma& linha = linhaDaChave(linhas, atribuicao.secao, atribuicao.chave);
        const qsizetype inicioLinha = linha.linha.data() - texto.constData();
        const qsizetype inicioValor = inicioLinha + atribuicao.chave.size() + 1;
        if (std::any_of(trocas.begin(), trocas.end(), [&](const Troca& t) { return t.inicio == inicioValor; }))
            throw Falha(QStringLiteral("%1/%2 given twice")
                            .arg(QString::fromLatin1(atribuicao.secao), QString::fromLatin1(atribuicao.chave)));
        trocas.append({inicioValor, inicioLinha + linha.linha.size(), novo});
    }
    std::sort(trocas.begin(), trocas.end(), [](const Troca& a, const Troca& b) { return a.inicio < b.inicio; });
    QByteArray saida;
    qsizetype copiado = 0;
    for (const Troca& troca : trocas) {
        saida += QByteArrayView(texto).sliced(copiado, troca.inicio - copiado);
        saida += troca.novo;
        copiado = troca.fim;
    }
    saida += QByteArrayView(texto).sliced(copiado);
    gravar(argumentos[2], imagens);
    gravar(argumentos[1], saida);
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    try {
        empacotar(argumentos);
    } catch (const Falha& falha) {
        std::fprintf(stderr, "empacotador: %s\n", falha.what());
        return 1;
    }
    return 0;
}
