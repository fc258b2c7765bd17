// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/GerenciadorIdiomas.h"

#include "i18n/Flistaidiomas.h"
#include "i18n/Idioma.h"
#include "platform/Aplicacao.h"
#include "platform/CaixaMensagem.h"
#include "platform/PaginaCodigo.h"
#include "platform/PastaPrograma.h"
#include "platform/PerfilIni.h"

#include <QDialog>
#include <QDir>

namespace {

// Finds the language files in the program folder once and keeps them in two parallel lists, nomes
// with the display names and arquivos with the file names less extension; one index stands for a
// language in both. Start-up looks a name up in them and falls back on the list dialog. Both ways
// end in ativarIdioma, which replaces the active Idioma and records its index together. The text
// and picture lookups then go to that object, and give an empty result while there is none.
const QString tituloMensagens = QStringLiteral("Internationalization");
// Compared with the raw bytes of codAplicacao, so case and length must match exactly.
constexpr QByteArrayView codigoAplicacao = "Tactus1.0";

void mostrar(const QString& texto)
{
    CaixaMensagem::mostrar(tituloMensagens, texto);
}

}  // namespace

GerenciadorIdiomas* GerenciadorIdiomas::getInstancia()
{
    // Built on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static GerenciadorIdiomas* instancia = new GerenciadorIdiomas();
    return instancia;
}

GerenciadorIdiomas::GerenciadorIdiomas()
    : idiomaAtual(nullptr), indiceAtual(-1), formLista(new TformListaIdiomas())
{
    procurarIdiomas();
}

void GerenciadorIdiomas::procurarIdiomas()
{
    // Sorted by name, so the order is the same on every file system; hidden files,
    // folders and special files are skipped.
    const QFileInfoList candidatos = QDir(PastaPrograma::pasta())
                                         .entryInfoList({QStringLiteral("*.idm")},
                                                        QDir::Files | QDir::CaseSensitive,
                                                        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& candidato : candidatos) {
        const QString caminho = candidato.absoluteFilePath();
        const std::vector<QByteArray> identificacao = perfil::lerTextos(
            caminho, "EspecificacaoIdioma", {{"nomeIdioma", ""}, {"codAplicacao", ""}}, Idioma::tamanhoMaximoTexto);
        // The values come back in the order in which the keys were asked for.
        const QByteArray& nome = identificacao[0];
        const QByteArray& codigo = identificacao[1];
        if (nome.isEmpty() || codigo != codigoAplicacao)
            continue;
        nomes.append(textoDe1252(nome));
        // Drops ".idm", so "abc.idm" is kept as "abc" and ativarIdioma can build both "abc.idm"
        // and "abc.dat" from it.
        arquivos.append(candidato.fileName().chopped(4));
    }
    if (nomes.isEmpty()) {
        mostrar(QStringLiteral("No language files were found. Please, reinstall your software."));
        Aplicacao::solicitarTermino();
    }
}

Idioma* GerenciadorIdiomas::carregarIdioma(const QString& nome)
{
    for (int i = 0; i < nomes.size(); ++i) {
        // When two files share a display name, the first in file name order wins.
        if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0)
            return ativarIdioma(i);
    }
    mostrar(QStringLiteral("The language you have selected was not found. Please, select another one."));
    if (selecionarIdioma())
        return idiomaAtual;
    // The dialog also gives up when the application is already ending, for example after the scan
    // found no files; a second message is then left out.
    if (!Aplicacao::terminando())
        mostrar(QStringLiteral("The application could not be initialized because no language was selected."));
    Aplicacao::solicitarTermino();
    return nullptr;
}

bool GerenciadorIdiomas::selecionarIdioma()
{
    formLista->definirIdiomas(nomes, indiceAtual);
    if (formLista->exec() != QDialog::Accepted)
        return false;
    const int escolhido = formLista->idiomaSelecionado();
    // OK with no item selected counts as no choice, and the active language stays.
    if (escolhido < 0)
        return false;
    idiomaAtual = ativarIdioma(escolhido);
    return true;
}

Idioma* GerenciadorIdiomas::ativarIdioma(int indice)
{
    if (indice < 0 || indice >= nomes.size())
        return nullptr;
    // Choosing the active language again keeps the same object, so pointers to it stay valid.
    if (indice == indiceAtual)
        return idiomaAtual;
    // Built before the old one goes, so a file error leaves the active language.
    auto* novo = new Idioma(PastaPrograma::pasta(), arquivos[indice] + QStringLiteral(".idm"),
                            arquivos[indice] + QStringLiteral(".dat"));
    // Every pointer to the previous Idioma is invalid from here on.
    delete idiomaAtual;
    idiomaAtual = novo;
    indiceAtual = indice;
    return novo;
}

QString GerenciadorIdiomas::getTexto(const QString& secao, const QString& chave) const
{
    return idiomaAtual ? idiomaAtual->getTexto(secao, chave) : QString();
}

QString GerenciadorIdiomas::getTexto(const QString& secao, const QString& chave, const QString& padrao) const
{
    // A key that exists with an empty value gives padrao too, just like a missing one.
    const QString texto = getTexto(secao, chave);
    return texto.isEmpty() ? padrao : texto;
}

QImage* GerenciadorIdiomas::getImagem(const QString& secao, const QString& chave)
{
    return idiomaAtual ? idiomaAtual->getImagem(secao, chave) : nullptr;
}
