// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

// One loaded language: the text file read once into a flat list of entries, and
// the picture file, whose byte ranges the text file names. Lookups compare section
// and key names exactly, case included.
class Idioma {
public:
    // Larger text files are not language files; reading one raises ErroArquivo.
    static constexpr qint64 tamanhoMaximoTexto = 16 * 1024 * 1024;

    // pasta ends with a path separator. Reads the text file at once and raises
    // ErroArquivo when it cannot; the picture file is opened only for pictures.
    Idioma(const QString& pasta, const QString& arquivoTexto, const QString& arquivoImagens);

    // The text of chave in secao; empty when there is none. Safe from any thread.
    QString getTexto(const QString& secao, const QString& chave) const;
    // The picture of chave in secao, owned by the caller; nullptr when the key has
    // no value, or (after the damaged-file message) when the value or the picture
    // data is damaged. Main thread only.
    QImage* getImagem(const QString& secao, const QString& chave);
    // The damaged-file message, shown at most once for this language.
    void avisarCorrompido();

private:
    // An entry's name and then its value, at inicio in textoEntradas: one text for
    // all of them costs a few bytes per character where a string pair per line
    // cost dozens.
    struct Entrada {
        qsizetype inicio;
        qint32 tamanhoNome;
        qint32 tamanhoValor;
    };

    void carregar(const QString& caminhoTexto);
    QStringView nomeDe(const Entrada& entrada) const;
    QString valorDe(const QString& nome) const;
    QImage lerImagem(const QString& valor) const;

    QString textoEntradas;
    QList<Entrada> entradas;
    QString caminhoImagens;
    bool avisoMostrado;
};
