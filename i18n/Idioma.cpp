// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/Idioma.h"

#include "i18n/LinhasIdioma.h"
#include "platform/CaixaMensagem.h"
#include "platform/ErroArquivo.h"
#include "platform/ImagemJpeg.h"
#include "platform/PaginaCodigo.h"

#include <QFile>

namespace {

// Loads a language's text file into memory and answers lookups from it in two steps. Every section
// header is stored as an entry whose value is a number tag, and every value line as an entry whose
// name starts with the tag of its section. A lookup therefore first turns the section name into
// its tag, then searches for tag plus key. Pictures use the same lookup: the text found is a byte
// range in the picture file, which is opened, read and decoded anew for each request. A text file
// that cannot be read raises an error, while a bad picture only leads to one message.
QByteArray lerArquivoTexto(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Cannot open file \"%1\". %2").arg(caminho, arquivo.errorString()));
    if (arquivo.size() > Idioma::tamanhoMaximoTexto)
        throw ErroArquivo(QStringLiteral("Cannot read file \"%1\". The file is too large.").arg(caminho));
    // As much as the file holds, so a small file gets a small buffer.
    QByteArray conteudo = arquivo.read(arquivo.isSequential() ? Idioma::tamanhoMaximoTexto : arquivo.size());
    // read() has no way to report a failure in its result, so the error state is asked for
    // separately.
    if (arquivo.error() != QFileDevice::NoError)
        throw ErroArquivo(QStringLiteral("Cannot read file \"%1\". %2").arg(caminho, arquivo.errorString()));
    return conteudo;
}

// "offset,length", both decimal; false when either part is not a whole number.
bool lerFaixa(const QString& valor, qint64& inicio, qint64& tamanho)
{
    const qsizetype virgula = valor.indexOf(QLatin1Char(','));
    if (virgula < 0)
        return false;
    bool inicioOk = false;
    bool tamanhoOk = false;
    inicio = QStringView(valor).first(virgula).toLongLong(&inicioOk, 10);
    // For "120,4500" this gives 120 and 4500. "120," and "1,2,3" fail, since "" and "2,3" are not
    // numbers. Signs do pass, so lerImagem must still reject negative values.
    tamanho = QStringView(valor).sliced(virgula + 1).toLongLong(&tamanhoOk, 10);
    return inicioOk && tamanhoOk;
}

}  // namespace

Idioma::Idioma(const QString& pasta, const QString& arquivoTexto, const QString& arquivoImagens)
    : caminhoImagens(pasta + arquivoImagens), avisoMostrado(false)
{
    carregar(pasta + arquivoTexto);
}

void Idioma::carregar(const QString& caminhoTexto)
{
    const QByteArray texto = lerArquivoTexto(caminhoTexto);
    // Lines before the first header get the tag CS0, which no header is given.
    int secoes = 0;
    percorrerLinhasIdioma(texto, [&](const LinhaIdioma& linha) {
        // Each line becomes one "name=value" text; a header names its section's
        // number, a value line carries that number before its key.
        QByteArray entrada;
        // If "[geral]" is the first header it becomes "geral=CS1", and a line "titulo=Som" below
        // it becomes "CS1titulo=Som".
        if (linha.cabecalho) {
            ++secoes;
            entrada = linha.nome + "=CS" + QByteArray::number(secoes);
        } else {
            entrada = "CS" + QByteArray::number(secoes) + linha.nome + '=' + linha.valor;
        }
        const QString textoEntrada = textoDe1252(entrada);
        const qsizetype igual = textoEntrada.indexOf(QLatin1Char('='));
        // The start is the text's length before the two parts are appended; the "=" itself is not
        // stored. "CS1titulo=Som" gets name length 9 and value length 3.
        entradas.append({textoEntradas.size(), qint32(igual), qint32(textoEntrada.size() - igual - 1)});
        textoEntradas += QStringView(textoEntrada).first(igual);
        textoEntradas += QStringView(textoEntrada).sliced(igual + 1);
    });
    // Nothing is added after loading, so the spare capacity is given back.
    textoEntradas.squeeze();
    entradas.squeeze();
}

QStringView Idioma::nomeDe(const Entrada& entrada) const
{
    // A view, so a search compares names without copying them; it holds only while textoEntradas
    // is unchanged.
    return QStringView(textoEntradas).sliced(entrada.inicio, entrada.tamanhoNome);
}

QString Idioma::valorDe(const QString& nome) const
{
    // A linear search in file order: the first of several equal names wins. For a section header
    // that appears twice, lookups use the first one's tag.
    for (const Entrada& entrada : entradas) {
        if (nomeDe(entrada) == nome)
            return textoEntradas.sliced(entrada.inicio + entrada.tamanhoNome, entrada.tamanhoValor);
    }
    return {};
}

QString Idioma::getTexto(const QString& secao, const QString& chave) const
{
    const QString numeroSecao = valorDe(secao);
    if (numeroSecao.isEmpty())
        return {};
    return valorDe(numeroSecao + chave);
}

QImage* Idioma::getImagem(const QString& secao, const QString& chave)
{
    const QString valor = getTexto(secao, chave);
    // A missing or empty value is an ordinary "no picture" and shows no message, unlike a value
    // that leads to no image.
    if (valor.isEmpty())
        return nullptr;
    QImage imagem = lerImagem(valor);
    if (imagem.isNull()) {
        avisarCorrompido();
        return nullptr;
    }
    return new QImage(std::move(imagem));
}

QImage Idioma::lerImagem(const QString& valor) const
{
    qint64 inicio = 0;
    qint64 tamanho = 0;
    if (!lerFaixa(valor, inicio, tamanho))
        return {};
    QFile arquivo(caminhoImagens);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // Checked before reading, so a damaged range never makes a huge allocation.
    if (inicio < 0 || tamanho <= 0 || tamanho > limiteBytesImagem || inicio > arquivo.size()
        || tamanho > arquivo.size() - inicio || !arquivo.seek(inicio))
        return {};
    // The range lies inside the file here. A file cut short in the meantime gives fewer bytes and
    // is rejected below.
    const QByteArray dados = arquivo.read(tamanho);
    if (dados.size() != tamanho)
        return {};
    return decodificarJpeg(dados);
}

void Idioma::avisarCorrompido()
{
    if (avisoMostrado)
        return;
    // Set first: a repaint while the box is open may ask for another picture.
    avisoMostrado = true;
    CaixaMensagem::mostrar(
        QStringLiteral("Internationalization"),
        QStringLiteral("The file of the language you have selected is corrupted. Try to reinstall your "
                       "software.\nIf the problem persist, please contact us: " EMAIL_SUPORTE "."));
}
