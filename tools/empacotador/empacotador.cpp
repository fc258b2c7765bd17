// Packs one language: copies its text file, appends its JPEG pictures to the
// picture file and writes each picture's "offset,length" into the text, as the
// value of the key that names the picture.
//
//   empacotador <source .idm> <target .idm> <target .dat> [<section>/<key>=<picture.jpg>]...

#include "i18n/LinhasIdioma.h"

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
        if (linha->nome == chave && linha->linha.contains('='))
            return *linha;
    }
    throw Falha(QStringLiteral("no key %1 in section [%2]").arg(QString::fromLatin1(chave), QString::fromLatin1(secao)));
}

void empacotar(const QStringList& argumentos)
{
    if (argumentos.size() < 3)
        throw Falha(QStringLiteral("usage: empacotador <source .idm> <target .idm> <target .dat> "
                                   "[<section>/<key>=<picture.jpg>]..."));
    const QByteArray texto = ler(argumentos[0]);
    const QList<LinhaIdioma> linhas = lerLinhasIdioma(texto);
    QByteArray imagens;
    QList<Troca> trocas;
    for (const QString& argumento : argumentos.sliced(3)) {
        const qsizetype igual = argumento.indexOf(QLatin1Char('='));
        const qsizetype barra = argumento.indexOf(QLatin1Char('/'));
        if (barra <= 0 || igual <= barra + 1)
            throw Falha(QStringLiteral("expected <section>/<key>=<picture.jpg>, got %1").arg(argumento));
        const QByteArray secao = argumento.first(barra).toLatin1();
        const QByteArray chave = argumento.sliced(barra + 1, igual - barra - 1).toLatin1();
        const QString caminhoImagem = argumento.sliced(igual + 1);
        const QByteArray jpeg = ler(caminhoImagem);
        if (!jpeg.startsWith("\xFF\xD8\xFF"))
            throw Falha(QStringLiteral("%1 is not a JPEG file").arg(caminhoImagem));
        const LinhaIdioma& linha = linhaDaChave(linhas, secao, chave);
        const qsizetype inicioLinha = linha.linha.data() - texto.constData();
        const qsizetype inicioValor = inicioLinha + chave.size() + 1;
        if (std::any_of(trocas.begin(), trocas.end(), [&](const Troca& t) { return t.inicio == inicioValor; }))
            throw Falha(QStringLiteral("picture %1/%2 given twice").arg(QString::fromLatin1(secao), QString::fromLatin1(chave)));
        trocas.append({inicioValor, inicioLinha + linha.linha.size(),
                       QByteArray::number(imagens.size()) + ',' + QByteArray::number(jpeg.size())});
        imagens += jpeg;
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
