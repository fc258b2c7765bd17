// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/IdiomaBanners.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/ProxyTeste.h"
#include "apoio/ServidorHttpTeste.h"
#include "banners/ErroComunicacaoException.h"
#include "banners/GerenciadorComunicacao.h"
#include "platform/ErroArquivo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <atomic>
#include <gtest/gtest.h>
#include <set>

namespace {

// Tests GerenciadorComunicacao, which fetches the banner list and downloads banners, against a
// local HTTP server that records each request. A test starts the server, writes its list address
// into the test language, and only then builds the manager with proxy settings held in a
// ChaveRegistro. Results are judged by the list returned, the files left in the Banner folder and
// the requests recorded, including whether they came through the proxy. A failed list request
// throws, while a failed download just leaves no file.
const QString nomeBanner = QStringLiteral("bnr_gen0001_01012024_01012099.swf").right(32);

// An empty key holds no proxy settings, so a failed request has nowhere to be retried and each
// call makes one request.
ChaveRegistro semProxy()
{
    return ChaveRegistro();
}

// Builds the two values the manager needs to find a proxy: the enabling flag and a host:port text.
ChaveRegistro comProxy(int porta)
{
    ChaveRegistro chave;
    chave.definir(QStringLiteral("ProxyEnable"), ChaveRegistro::dword(1));
    chave.definir(QStringLiteral("ProxyServer"), ChaveRegistro::texto(QStringLiteral("127.0.0.1:%1").arg(porta)));
    return chave;
}

// Answers the list with a fixed body and every other path with a small banner.
ServidorHttpTeste::Tratador responderLista(std::string corpo)
{
    // The body is captured by value because the handler runs long after this function has
    // returned.
    return [corpo](const httplib::Request& pedido, httplib::Response& resposta) {
        if (pedido.path == "/lista")
            resposta.set_content(corpo, "text/plain");
        else
            resposta.set_content("FWS-banner", "application/x-shockwave-flash");
    };
}

// Counts the recorded requests that came through the proxy, or with false those that came direct.
int contar(const std::vector<PedidoRecebido>& pedidos, bool viaProxy)
{
    return int(std::count_if(pedidos.begin(), pedidos.end(), [&](const PedidoRecebido& p) { return p.viaProxy == viaProxy; }));
}

class Comunicacao : public ::testing::Test {
protected:
    // Ends in a slash, as the download calls are given a folder path with its separator.
    QString pastaBanners() const { return pasta.pasta() + QStringLiteral("Banner/"); }
    // Hidden and system entries are listed too, so leftover dot files or broken links would make
    // the comparisons fail. Entries come sorted by name.
    QStringList arquivosBanner() const { return QDir(pastaBanners()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(pastaBanners())); }

    PastaTemporaria pasta;
};

struct CasoLista {
    const char* nome;
    const char* corpo;
    std::vector<QString> esperado;  // empty: the request fails
};

void PrintTo(const CasoLista& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class ListaBanners : public ::testing::TestWithParam<CasoLista> {
protected:
    PastaTemporaria pasta;
};

TEST_P(ListaBanners, separaAsLinhas)
{
    ServidorHttpTeste servidor(responderLista(GetParam().corpo));
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    GerenciadorComunicacao comunicacao(semProxy());
    // Blank lines are dropped at both ends but kept between entries, so CR LF CR LF A CR LF CR LF
    // B gives A, an empty string and B. A line holding only a tab is not blank and stays. With
    // nothing left, the call throws instead of returning an empty list.
    if (GetParam().esperado.empty())
        EXPECT_THROW(comunicacao.getListaBanners(), ErroComunicacaoException);
    else
        EXPECT_EQ(comunicacao.getListaBanners(), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaBanners,
    ::testing::Values(CasoLista{"vaziasNasPontasCrLf", "\r\n\r\nA\r\n\r\nB\r\n\r\n", {"A", "", "B"}},
                      CasoLista{"vaziasNasPontasLf", "\n\nA\n\nB\n\n", {"A", "", "B"}},
                      CasoLista{"vaziasNasPontasCr", "\r\rA\r\rB\r\r", {"A", "", "B"}},
                      CasoLista{"quebrasMisturadas", "A\r\nB\nC\rD", {"A", "B", "C", "D"}},
                      CasoLista{"semQuebraFinal", "A", {"A"}},
                      CasoLista{"espacosMantidos", " A \r\n\t\r\n", {" A ", "\t"}},
                      CasoLista{"corpoVazio", "", {}},
                      CasoLista{"soQuebras", "\r\n\n\r", {}}),
    [](const ::testing::TestParamInfo<CasoLista>& info) { return std::string(info.param.nome); });

TEST_F(Comunicacao, pedidoDaListaEUmUnicoCampoDeFormulario)
{
    ServidorHttpTeste servidor(responderLista("A\r\n"));
    // The product name carries characters that would break a form: unescaped, & would start a
    // second field.
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")), QStringLiteral("metrônomo 1&2=x"));
    GerenciadorComunicacao(semProxy()).getListaBanners();

    const auto pedidos = servidor.pedidos();
    // Asserted, not just expected, because the lines below index the first request.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].metodo, "POST");
    EXPECT_EQ(pedidos[0].caminho, "/lista");
    EXPECT_EQ(pedidos[0].tipoConteudo, "application/x-www-form-urlencoded");
    // The accented letter becomes its two UTF-8 bytes, %C3%B4, the space becomes a plus sign, and
    // & and = become %26 and %3D.
    EXPECT_EQ(pedidos[0].corpo, "idProduto=metr%C3%B4nomo+1%262%3Dx");
}

TEST_F(Comunicacao, cadaPedidoUsaUmaConexaoNova)
{
    ServidorHttpTeste servidor(responderLista("A\r\n"));
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    GerenciadorComunicacao comunicacao(semProxy());
    comunicacao.getListaBanners();
    comunicacao.getListaBanners();
    comunicacao.baixarArquivo(servidor.url(QStringLiteral("/banners/") + nomeBanner), pastaBanners());

    const auto pedidos = servidor.pedidos();
    ASSERT_EQ(pedidos.size(), 3u);
    std::set<int> portas;
    // Each new connection comes from a client port of its own, so three different ports mean that
    // no connection was reused.
    for (const PedidoRecebido& pedido : pedidos)
        portas.insert(pedido.portaCliente);
    EXPECT_EQ(portas.size(), 3u);
}

TEST_F(Comunicacao, statusForaDe2xxFalhaERedirecionamentoNaoESeguido)
{
    // Atomic because the test thread changes it while the server's handler reads it from another
    // thread.
    std::atomic<int> status = 0;
    ServidorHttpTeste servidor([&](const httplib::Request& pedido, httplib::Response& resposta) {
        if (pedido.path == "/lista") {
            resposta.status = status;
            resposta.set_header("Location", "/outra");
            resposta.set_content("A\r\n", "text/plain");
        } else {
            resposta.set_content("B\r\n", "text/plain");
        }
    });
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    GerenciadorComunicacao comunicacao(semProxy());
    for (int codigo : {302, 404, 500}) {
        status = codigo;
        EXPECT_THROW(comunicacao.getListaBanners(), ErroComunicacaoException) << codigo;
    }
    const auto pedidos = servidor.pedidos();
    // One request for each of the three codes: nothing was retried, and a followed redirect would
    // have added a request for /outra.
    EXPECT_EQ(pedidos.size(), 3u);
    EXPECT_TRUE(std::all_of(pedidos.begin(), pedidos.end(), [](const PedidoRecebido& p) { return p.caminho == "/lista"; }));
}

TEST_F(Comunicacao, falhaDiretaRepeteUmaVezPeloProxyQueFicaParaSempre)
{
    ProxyTeste proxy;
    std::atomic<bool> recusarTudo = false;
    // Refuses what comes direct, serves what comes through the proxy.
    ServidorHttpTeste servidor([&](const httplib::Request& pedido, httplib::Response& resposta) {
        // The Via header marks a request that passed through the proxy. The first direct request
        // therefore gets 503 and its retry succeeds.
        if (recusarTudo || !pedido.has_header("Via"))
            resposta.status = 503;
        else
            responderLista("A\r\nB\r\n")(pedido, resposta);
    });
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    GerenciadorComunicacao comunicacao(comProxy(proxy.porta()));

    EXPECT_EQ(comunicacao.getListaBanners(), (std::vector<QString>{"A", "B"}));
    auto pedidos = servidor.pedidos();
    EXPECT_EQ(contar(pedidos, false), 1);
    EXPECT_EQ(contar(pedidos, true), 1);

    // From here on the manager goes straight to the proxy: this list and the download raise its
    // count from 1 to 3 while the direct count stays at 1.
    EXPECT_EQ(comunicacao.getListaBanners().size(), 2u);
    comunicacao.baixarArquivo(servidor.url(QStringLiteral("/banners/") + nomeBanner), pastaBanners());
    pedidos = servidor.pedidos();
    EXPECT_EQ(contar(pedidos, false), 1) << "a later request went direct";
    EXPECT_EQ(contar(pedidos, true), 3);
    EXPECT_EQ(arquivosBanner(), QStringList{nomeBanner});

    // The retry succeeded, so a later failure may be retried once more, through the same proxy.
    recusarTudo = true;
    EXPECT_THROW(comunicacao.getListaBanners(), ErroComunicacaoException);
    pedidos = servidor.pedidos();
    EXPECT_EQ(contar(pedidos, false), 1);
    // The failing call adds two requests, the attempt and its one retry, taking 3 to 5.
    EXPECT_EQ(contar(pedidos, true), 5);
}

TEST_F(Comunicacao, retentativaQueFalhaNuncaSeRepete)
{
    ProxyTeste proxy;
    // Refuses direct and proxied requests alike, so the first call spends its retry without
    // success.
    ServidorHttpTeste servidor([](const httplib::Request&, httplib::Response& resposta) { resposta.status = 503; });
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    GerenciadorComunicacao comunicacao(comProxy(proxy.porta()));

    EXPECT_THROW(comunicacao.getListaBanners(), ErroComunicacaoException);
    EXPECT_EQ(contar(servidor.pedidos(), false), 1);
    EXPECT_EQ(contar(servidor.pedidos(), true), 1);

    EXPECT_THROW(comunicacao.getListaBanners(), ErroComunicacaoException);
    // Unlike the list request, a failed download does not throw; only the missing file shows it.
    comunicacao.baixarArquivo(servidor.url(QStringLiteral("/banners/") + nomeBanner), pastaBanners());
    EXPECT_EQ(contar(servidor.pedidos(), false), 1);
    // One proxied retry from the first call, then one request each for the second list and the
    // download, makes three.
    EXPECT_EQ(contar(servidor.pedidos(), true), 3) << "each later request is made once, through the proxy";
    EXPECT_TRUE(arquivosBanner().isEmpty());
}

TEST_F(Comunicacao, proxyForaDoArFalhaSemNovaTentativa)
{
    ServidorHttpTeste servidor([](const httplib::Request&, httplib::Response& resposta) { resposta.status = 503; });
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    // Nothing listens on this port, so a connection to the proxy fails at once.
    GerenciadorComunicacao comunicacao(comProxy(portaLivre()));

    EXPECT_THROW(comunicacao.getListaBanners(), ErroComunicacaoException);
    EXPECT_THROW(comunicacao.getListaBanners(), ErroComunicacaoException);
    // Only the first, direct attempt reached the server. The retry and the whole second call went
    // to the dead proxy.
    EXPECT_EQ(servidor.pedidos().size(), 1u);
}

TEST_F(Comunicacao, downloadGuardaOsUltimos32Caracteres)
{
    ServidorHttpTeste servidor(responderLista(""));
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    // The address ends in an extra x before the 32 characters of nomeBanner. The saved name must
    // come from the last 32 characters, not from the part after the last slash.
    GerenciadorComunicacao(semProxy()).baixarArquivo(servidor.url(QStringLiteral("/banners/x") + nomeBanner),
                                                     pastaBanners());
    EXPECT_EQ(arquivosBanner(), QStringList{nomeBanner});
    EXPECT_EQ(pasta.ler(QStringLiteral("Banner/") + nomeBanner), QByteArray("FWS-banner"));
    EXPECT_EQ(servidor.pedidos().at(0).metodo, "GET");
}

TEST_F(Comunicacao, corpoVazioOuErroNaoDeixaArquivo)
{
    ServidorHttpTeste servidor([](const httplib::Request& pedido, httplib::Response& resposta) {
        // Two ways to get no banner: an error status with a body, which must not be saved as one,
        // and a success with an empty body.
        if (pedido.path.find("erro") != std::string::npos) {
            resposta.status = 404;
            resposta.set_content("not found page", "text/html");
        } else {
            resposta.set_content("", "application/x-shockwave-flash");
        }
    });
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    GerenciadorComunicacao comunicacao(semProxy());
    comunicacao.baixarArquivo(servidor.url(QStringLiteral("/vazio/") + nomeBanner), pastaBanners());
    comunicacao.baixarArquivo(servidor.url(QStringLiteral("/erro/") + nomeBanner), pastaBanners());
    EXPECT_TRUE(arquivosBanner().isEmpty());
    // Both addresses were really requested, so the empty folder comes from the answers and not
    // from a refused name.
    EXPECT_EQ(servidor.pedidos().size(), 2u);
}

TEST_F(Comunicacao, nomeExistenteNaoESubstituido)
{
    ServidorHttpTeste servidor(responderLista(""));
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    // The old content differs from what the server sends, so an overwrite would show.
    pasta.escrever(QStringLiteral("Banner/") + nomeBanner, "antigo");
    GerenciadorComunicacao(semProxy()).baixarArquivo(servidor.url(QStringLiteral("/banners/") + nomeBanner),
                                                     pastaBanners());
    EXPECT_EQ(arquivosBanner(), QStringList{nomeBanner});
    EXPECT_EQ(pasta.ler(QStringLiteral("Banner/") + nomeBanner), QByteArray("antigo"));
}

TEST_F(Comunicacao, nomesQueSaemDaPastaSaoRecusados)
{
    ServidorHttpTeste servidor(responderLista(""));
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    // Taken after the language has been set up, so files made by that step do not count as
    // changes.
    const QStringList antes = QDir(pasta.pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    GerenciadorComunicacao comunicacao(semProxy());
    const QString base = servidor.url(QStringLiteral("/banners/"));
    // The refused forms are a slash, a backslash, two dots inside the name, a leading dot and a
    // null character.
    for (const QString& nome : {QStringLiteral("/../bnr_gen0001_01012024_010.swf"),
                                QStringLiteral("..\\bnr_gen0001_01012024_0101.swf"),
                                QStringLiteral("bnr_gen0001..01012024_010120.swf"),
                                QStringLiteral(".bnr_gen0001_01012024_010120.swf"),
                                QStringLiteral("bnr_gen0001_01012024_010120") + QChar(0) + QStringLiteral(".swf")}) {
        // The name is cut from the last 32 characters of the address. A text of any other length
        // would be cut elsewhere and the case would no longer test what it spells out.
        ASSERT_EQ(nome.size(), 32) << nome.toStdString();
        comunicacao.baixarArquivo(base + nome, pastaBanners());
    }
    // Shorter than a banner name, the whole address would be the name.
    comunicacao.baixarArquivo(servidor.url(QStringLiteral("/a.swf")), pastaBanners());

    EXPECT_TRUE(arquivosBanner().isEmpty());
    EXPECT_EQ(QDir(pasta.pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
    // The names are refused before any connection is made, so the server sees nothing.
    EXPECT_TRUE(servidor.pedidos().empty());
}

TEST_F(Comunicacao, arquivoTemporarioQueEUmLinkNaoESeguido)
{
    ServidorHttpTeste servidor(responderLista(""));
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    const QString alvo = pasta.escrever(QStringLiteral("fora.txt"), "intacto");
    // The link sits in the download folder and points outside it; writing through it would alter
    // fora.txt.
    ASSERT_TRUE(QFile::link(alvo, pastaBanners() + QStringLiteral("temp.dat")));
    GerenciadorComunicacao(semProxy()).baixarArquivo(servidor.url(QStringLiteral("/banners/") + nomeBanner),
                                                     pastaBanners());
    EXPECT_EQ(pasta.ler(QStringLiteral("fora.txt")), QByteArray("intacto"));
    // Downloads go to fresh files of their own; a file already there is not theirs to touch.
    EXPECT_EQ(arquivosBanner(), (QStringList{nomeBanner, QStringLiteral("temp.dat")}));
}

TEST_F(Comunicacao, pastaInexistenteELevantaErroDeArquivo)
{
    ServidorHttpTeste servidor(responderLista(""));
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));
    // A folder that cannot be written to is a local error and is thrown as ErroArquivo, whereas a
    // failed request or an empty body passes quietly.
    EXPECT_THROW(GerenciadorComunicacao(semProxy())
                     .baixarArquivo(servidor.url(QStringLiteral("/banners/") + nomeBanner),
                                    pasta.pasta() + QStringLiteral("naoExiste/")),
                 ErroArquivo);
}

TEST_F(Comunicacao, certificadoDoServidorEVerificado)
{
    const QString certificado = pasta.caminho(QStringLiteral("certificado.pem"));
    const QString chave = pasta.caminho(QStringLiteral("chave.pem"));
    // Makes a self-signed certificate for the address 127.0.0.1. The subjectAltName entry is
    // needed because the host is an IP address, and -nodes leaves the key without a passphrase so
    // the server can load it unattended.
    ASSERT_EQ(QProcess::execute(QStringLiteral("openssl"),
                                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", chave, "-out",
                                 certificado}),
              0);
    ServidorHttpTeste servidor(responderLista("A\r\n"), certificado, chave);
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));

    // No known authority signed the certificate, so the request fails by default. Passing the same
    // certificate as the manager's second argument makes the same server acceptable, which shows
    // that verification caused the failure.
    EXPECT_THROW(GerenciadorComunicacao(semProxy()).getListaBanners(), ErroComunicacaoException);
    EXPECT_EQ(GerenciadorComunicacao(semProxy(), certificado).getListaBanners(), std::vector<QString>{"A"});
}

}  // namespace
