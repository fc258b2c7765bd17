// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/GerenciadorPublicidade.h"

#include "banners/GerenciadorComunicacao.h"
#include "banners/NomesBanner.h"
#include "i18n/GerenciadorIdiomas.h"
#include "platform/Aplicacao.h"
#include "platform/CaixaMensagem.h"
#include "platform/PastaPrograma.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>
#include <algorithm>
#include <stdexcept>

using namespace nomesBanner;

GerenciadorPublicidade* GerenciadorPublicidade::getInstancia()
{
    static GerenciadorPublicidade* instancia = nullptr;
    if (!instancia)
        instancia = new GerenciadorPublicidade(*new RelogioSistema);
    return instancia;
}

GerenciadorPublicidade::GerenciadorPublicidade(const Relogio& relogio) : relogio(relogio) {}

QString GerenciadorPublicidade::pastaBanners()
{
    return PastaPrograma::pastaBanners();
}

void GerenciadorPublicidade::avisarSemBanner()
{
    const auto avisar = [] {
        const GerenciadorIdiomas* idiomas = GerenciadorIdiomas::getInstancia();
        CaixaMensagem::mostrar(idiomas->getTexto(QStringLiteral("geral"), QStringLiteral("atencaoCaption")),
                               idiomas->getTexto(QStringLiteral("geral"), QStringLiteral("erroEncontrarBanner")));
        Aplicacao::solicitarTermino();
    };
    // Boxes belong to the window thread; a rebuild of the update thread hands this over.
    QCoreApplication* aplicacao = QCoreApplication::instance();
    if (aplicacao && QThread::currentThread() != aplicacao->thread())
        QMetaObject::invokeMethod(aplicacao, avisar, Qt::QueuedConnection);
    else
        avisar();
}

void GerenciadorPublicidade::carregarBanners()
{
    bool semBanner = false;
    {
        const std::lock_guard trava(listas);
        banners.clear();
        indicesExibidos.clear();
        int especificos = 0;
        const QString pasta = pastaBanners();
        const QDate hoje = relogio.agora().date();
        // Hidden files, special files and folders are skipped; the pattern
        // ignores letter case as the original file system did.
        for (const QString& nome : QDir(pasta).entryList({QStringLiteral("*.swf")}, QDir::Files, QDir::Unsorted)) {
            if (!nome.startsWith(QStringLiteral("bnr_")))
                continue;
            try {
                if (lerData(nome, inicioValidade) < hoje) {
                    QFile::remove(pasta + nome);
                    continue;
                }
            } catch (const std::invalid_argument&) {
                continue;
            }
            banners.push_back(pasta + nome);
            if (QStringView(nome).mid(4, 3) == u"gen")
                indicesExibidos.push_back(int(banners.size()) - 1);
            else
                ++especificos;
        }
        if (especificos == 0)
            indicesExibidos.clear();
        semBanner = banners.empty();
    }
    // Outside the lock: the box runs a nested event loop in which the banner timer may draw.
    if (semBanner)
        avisarSemBanner();
}

QString GerenciadorPublicidade::getProximoBanner()
{
    const std::lock_guard trava(listas);
    const int n = int(banners.size());
    if (n == 0)
        throw std::out_of_range("vector");
    const int emAtualizacao = indiceEmAtualizacao;
    const auto livre = [&](int indice) {
        return indice != emAtualizacao &&
               std::find(indicesExibidos.cbegin(), indicesExibidos.cend(), indice) == indicesExibidos.cend();
    };
    const auto algumLivre = [&] {
        for (int indice = 0; indice < n; ++indice)
            if (livre(indice))
                return true;
        return false;
    };
    // With every banner shown or being replaced, waiting for a free one would
    // never end: a new cycle starts now.
    if (!algumLivre())
        indicesExibidos.clear();
    // Left only with the banner being replaced, show it once more: its old
    // file stays readable until the update deletes it, and a load that fails
    // leaves the strip as it was.
    int indice = emAtualizacao;
    if (algumLivre()) {
        do
            indice = int((gerador() >> 1) % unsigned(n));
        while (!livre(indice));
    }
    indicesExibidos.push_back(indice);
    const QString caminho = banners.at(size_t(indice));
    if (indicesExibidos.size() >= size_t(n))
        indicesExibidos.clear();
    return caminho;
}

std::optional<GerenciadorPublicidade::BannerLocal> GerenciadorPublicidade::versaoLocal(const QString& nomeServidor)
{
    const std::lock_guard trava(listas);
    const QStringView identidade = QStringView(nomeServidor).left(tamanhoIdentidade);
    for (size_t i = 0; i < banners.size(); ++i)
        if (QStringView(banners[i]).right(tamanhoNome).left(tamanhoIdentidade) == identidade)
            return BannerLocal{int(i), banners[i]};
    return std::nullopt;
}

void GerenciadorPublicidade::atualizarBanners()
{
    atualizarBanners(*GerenciadorComunicacao::getInstancia());
}

void GerenciadorPublicidade::atualizarBanners(GerenciadorComunicacao& comunicacao)
{
    const QString pasta = pastaBanners();
    // Another copy of the program updating this folder brings the same banners;
    // this one leaves it alone. The lock of a copy that died counts as free.
    QLockFile trava(pasta + QStringLiteral("atualizacao.lock"));
    trava.setStaleLockTime(0);
    if (!trava.tryLock(0))
        return;
    const std::vector<QString> lista = comunicacao.getListaBanners();
    indiceEmAtualizacao = -1;
    for (const QString& endereco : lista) {
        const QString nomeServidor = endereco.right(tamanhoNome);
        const std::optional<BannerLocal> local = versaoLocal(nomeServidor);
        if (!local) {
            comunicacao.baixarArquivo(endereco, pasta);
            carregarBanners();
            continue;
        }
        if (lerData(nomeServidor, inicioVersao) <= lerData(local->caminho.right(tamanhoNome), inicioVersao))
            continue;
        indiceEmAtualizacao = local->indice;
        try {
            comunicacao.baixarArquivo(endereco, pasta);
            // The old version goes even when the new one did not come: the
            // next run's update brings it.
            QFile::remove(local->caminho);
            carregarBanners();
        } catch (...) {
            // The banners on disk stay in use; the update goes on with the next address.
        }
        indiceEmAtualizacao = -1;
    }
}
