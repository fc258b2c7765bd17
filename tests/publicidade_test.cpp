// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServidorBanners.h"
#include "apoio/CaixaGravada.h"
#include "apoio/IdiomaBanners.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/ProxyTeste.h"
#include "apoio/RelogioFixo.h"
#include "apoio/ServidorHttpTeste.h"
#include "banners/GerenciadorComunicacao.h"
#include "banners/GerenciadorPublicidade.h"
#include "banners/ThreadAtualizarBase.h"
#include "platform/Aplicacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

// Checks how banners are loaded from a folder, drawn in cycles and replaced by newer versions from
// a server. Each test has its own temporary folder, and the fixtures' clock stands still at the
// date below, which makes expiry predictable. The lists must be loaded with carregarBanners before
// a draw, and a draw returns a full path; atualizarBanners then changes the folder and rebuilds
// the lists. Later tests hold a download open, run the program's update thread or start two
// processes, to check that draws and updates may overlap.
const QDateTime hoje(QDate(2024, 6, 15), QTime(10, 0));

// bnr_ + kind and identity (6 characters) + version date + expiry date.
QString nomeBanner(const QString& identidade, const QString& versao, const QString& validade = "01012099")
{
    const QString nome = QStringLiteral("bnr_%1_%2_%3.swf").arg(identidade, versao, validade);
    // The parts add up to 4 + 6 + 1 + 8 + 1 + 8 + 4 = 32, so an identity or a date of the wrong
    // length is caught here and not in a puzzling failure later.
    EXPECT_EQ(nome.size(), 32) << nome.toStdString();
    return nome;
}

class Publicidade : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without its folder.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(pastaBanners())); }

    QString pastaBanners() const { return pasta.pasta() + QStringLiteral("Banner/"); }
    // Returns the full path in the form that getProximoBanner uses, so the two can be compared
    // directly.
    QString criar(const QString& nome, const QByteArray& conteudo = "FWS")
    {
        pasta.escrever(QStringLiteral("Banner/") + nome, conteudo);
        return pastaBanners() + nome;
    }
    QStringList arquivos() const
    {
        // Hidden files are included so that a leftover whose name starts with a dot is seen too;
        // folders are not listed. Sorting makes the result independent of the order on disk, and
        // expected lists must be in the same order.
        QStringList nomes = QDir(pastaBanners()).entryList(QDir::Files | QDir::Hidden);
        nomes.sort();
        return nomes;
    }
    // A set drops repeats, so when n draws give n different paths, each banner came up exactly
    // once. Draws move the manager forward, and a second call goes on where the first one stopped.
    std::set<QString> sortear(GerenciadorPublicidade& publicidade, int vezes)
    {
        std::set<QString> sorteados;
        for (int i = 0; i < vezes; ++i)
            sorteados.insert(publicidade.getProximoBanner());
        return sorteados;
    }

    PastaTemporaria pasta;
    RelogioFixo relogio{hoje};
};

TEST_F(Publicidade, primeiroCicloSoEspecificosDepoisTodos)
{
    const std::set<QString> especificos = {criar(nomeBanner("abc001", "01012024")), criar(nomeBanner("abc002", "01012024")),
                                           criar(nomeBanner("xyz003", "01012024"))};
    const QString generico = criar(nomeBanner("gen004", "01012024"));
    GerenciadorPublicidade publicidade(relogio);
    publicidade.carregarBanners();

    // The identity starting with gen marks the generic banner, which must stay out of the first
    // three draws.
    EXPECT_EQ(sortear(publicidade, 3), especificos);
    std::set<QString> todos = especificos;
    todos.insert(generico);
    // The draws continue from the three above, so each group of four lines up with one full cycle
    // only if the first cycle ended after exactly three.
    for (int ciclo = 0; ciclo < 3; ++ciclo)
        EXPECT_EQ(sortear(publicidade, 4), todos) << "cycle " << ciclo;
}

TEST_F(Publicidade, soGenericosEntramNoPrimeiroCiclo)
{
    const std::set<QString> genericos = {criar(nomeBanner("gen001", "01012024")), criar(nomeBanner("gen002", "01012024")),
                                         criar(nomeBanner("gen003", "01012024"))};
    GerenciadorPublicidade publicidade(relogio);
    publicidade.carregarBanners();
    // With no specific banner to show, the first cycle is made of the generic ones.
    EXPECT_EQ(sortear(publicidade, 3), genericos);
}

TEST_F(Publicidade, mesmaSequenciaEmCadaExecucao)
{
    // The number is padded to three digits, from abc000 to abc005, which keeps the identity at six
    // characters.
    for (int i = 0; i < 6; ++i)
        criar(nomeBanner(QStringLiteral("abc%1").arg(i, 3, 10, QLatin1Char('0')), "01012024"));
    GerenciadorPublicidade primeira(relogio);
    GerenciadorPublicidade segunda(relogio);
    primeira.carregarBanners();
    segunda.carregarBanners();
    // Twenty draws from six banners cover three cycles and part of a fourth, so the order of later
    // cycles is compared as well. The two managers draw in turn, and neither may disturb the
    // other's sequence.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(primeira.getProximoBanner(), segunda.getProximoBanner());
}

TEST_F(Publicidade, validadeDeHojeValeDeOntemApaga)
{
    const QString deHoje = criar(nomeBanner("abc001", "01012024", "15062024"));
    criar(nomeBanner("abc002", "01012024", "14062024"));
    GerenciadorPublicidade publicidade(relogio);
    publicidade.carregarBanners();
    // The file that expired on the 14th is already gone after loading, before any draw. The one
    // that expires on the 15th, the day of the fixed clock, is still valid.
    EXPECT_EQ(arquivos(), QStringList{nomeBanner("abc001", "01012024", "15062024")});
    EXPECT_EQ(sortear(publicidade, 2), std::set<QString>{deHoje});
}

TEST_F(Publicidade, nomesForaDoFormatoSaoIgnoradosESeguemNoDisco)
{
    const QString valido = criar(nomeBanner("abc001", "01012024"));
    // Each name breaks one rule: capitals in the prefix, another extension, a letter in the expiry
    // date, the 31st of February, a date that is too short, and a leading dot.
    const QStringList ignorados = {QStringLiteral("BNR_abc002_01012024_01012099.swf"),
                                   QStringLiteral("bnr_abc003_01012024_01012099.txt"),
                                   QStringLiteral("bnr_abc004_01012024_0a012099.swf"),
                                   QStringLiteral("bnr_abc005_01012024_31022099.swf"),
                                   QStringLiteral("bnr_abc006_01012024_0101.swf"),
                                   QStringLiteral(".bnr_abc007_01012024_01012099.swf")};
    for (const QString& nome : ignorados)
        criar(nome);
    // A folder with a perfectly valid banner name must not be taken for a banner.
    ASSERT_TRUE(QDir().mkpath(pastaBanners() + nomeBanner("abc008", "01012024")));
    GerenciadorPublicidade publicidade(relogio);
    publicidade.carregarBanners();
    EXPECT_EQ(sortear(publicidade, 5), std::set<QString>{valido});
    for (const QString& nome : ignorados)
        EXPECT_TRUE(QFile::exists(pastaBanners() + nome)) << nome.toStdString();
}

TEST_F(Publicidade, semBannerAvisaEPedeTermino)
{
    // Created before the lists are loaded, because loading an empty folder is what brings up the
    // message box.
    CaixaGravada caixa;
    ativarIdiomaBanners(pasta, QString());
    GerenciadorPublicidade publicidade(relogio);
    publicidade.carregarBanners();
    ASSERT_EQ(caixa.caixas.size(), 1u);
    EXPECT_EQ(caixa.caixas[0].titulo, QStringLiteral("Atencao"));
    EXPECT_EQ(caixa.caixas[0].texto, QStringLiteral("Nenhum banner"));
    EXPECT_TRUE(Aplicacao::terminando());
    // The second attempt shows that a failed draw leaves the list as it was and that the next one
    // fails in the same way.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            publicidade.getProximoBanner();
            ADD_FAILURE() << "a draw from an empty list returned";
        } catch (const std::out_of_range& erro) {
            // The message is checked along with the type, so throwing another out_of_range text
            // would fail the test.
            EXPECT_STREQ(erro.what(), "vector");
        }
    }
}

// Update against the reference banner server, serving its own folder.
class Atualizacao : public Publicidade {
protected:
    void SetUp() override
    {
        // This override hides the base version, so the banner folder would not be created without
        // the call.
        Publicidade::SetUp();
        // Port 0 lets the system choose a free port. The address of the list is therefore read
        // only after the server has started.
        ASSERT_GT(servidor.iniciar("127.0.0.1", 0), 0);
        ativarIdiomaBanners(pasta, QString::fromStdString(servidor.urlLista()));
    }
    // Writes into the folder that the server below was given, which puts the file on offer for
    // download.
    void noServidor(const QString& nome, const QByteArray& conteudo)
    {
        pasta.escrever(QStringLiteral("servidor/") + nome, conteudo);
    }

    // The temporary folder belongs to the base class, so it exists before the server is built from
    // its path and outlives the server.
    ServidorBanners servidor{pasta.caminho(QStringLiteral("servidor")).toStdString()};
    GerenciadorComunicacao comunicacao{ChaveRegistro()};
};

using Arquivos = std::vector<std::pair<QString, QByteArray>>;

// One update from start to end: the files on both sides beforehand, the state of the server,
// whether an exception is expected and what the banner folder must hold afterwards.
struct CasoAtualizacao {
    const char* nome;
    Arquivos locais;
    Arquivos noServidor;
    // The server is stopped after its files are in place and before the update begins.
    bool servidorFora;
    bool falha;  // the update ends with an exception
    // Has to be in name order, because it is compared with the sorted listing of the folder.
    Arquivos depois;
};

void PrintTo(const CasoAtualizacao& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class AtualizacaoCasos : public Atualizacao, public ::testing::WithParamInterface<CasoAtualizacao> {};

TEST_P(AtualizacaoCasos, deixaAPastaComoEsperado)
{
    const CasoAtualizacao& caso = GetParam();
    for (const auto& [nome, conteudo] : caso.locais)
        criar(nome, conteudo);
    for (const auto& [nome, conteudo] : caso.noServidor)
        noServidor(nome, conteudo);
    if (caso.servidorFora)
        servidor.parar();
    GerenciadorPublicidade publicidade(relogio);
    // Loading the old files first means that the draws at the end can show whether the update
    // refreshed the lists.
    publicidade.carregarBanners();
    if (caso.falha)
        EXPECT_ANY_THROW(publicidade.atualizarBanners(comunicacao));
    else
        EXPECT_NO_THROW(publicidade.atualizarBanners(comunicacao));

    QStringList esperados;
    std::set<QString> caminhos;
    for (const auto& [nome, conteudo] : caso.depois) {
        esperados.append(nome);
        caminhos.insert(pastaBanners() + nome);
        // The name alone cannot tell a kept file from one fetched again under the same name, so
        // the content is compared too.
        EXPECT_EQ(pasta.ler(QStringLiteral("Banner/") + nome), conteudo) << nome.toStdString();
    }
    EXPECT_EQ(arquivos(), esperados);
    EXPECT_EQ(sortear(publicidade, int(caminhos.size())), caminhos) << "the lists were rebuilt";
}

// In the first case abc001 has a newer version and is replaced, abc002 has the same version and
// keeps its local content, abc003 is new, and abc004 expired in 2020 and is not stored. Versions
// compare as dates: 31122023 is older than 01012024 although its digits are higher. An empty body
// counts as a failed download, and by then the old copy is gone. An invalid version date ends the
// update with an exception, and abc002 is not stored either.
INSTANTIATE_TEST_SUITE_P(
    Casos, AtualizacaoCasos,
    ::testing::Values(
        CasoAtualizacao{"novosEVersoesMaisNovas",
                        {{"bnr_abc001_01012024_01012099.swf", "antigo"}, {"bnr_abc002_01032024_01012099.swf", "local"}},
                        {{"bnr_abc001_02012024_01012099.swf", "novo"},
                         {"bnr_abc002_01032024_01012099.swf", "do servidor"},
                         {"bnr_abc003_01012024_01012099.swf", "outro"},
                         {"bnr_abc004_01012024_01012020.swf", "vencido"}},
                        false,
                        false,
                        {{"bnr_abc001_02012024_01012099.swf", "novo"},
                         {"bnr_abc002_01032024_01012099.swf", "local"},
                         {"bnr_abc003_01012024_01012099.swf", "outro"}}},
        CasoAtualizacao{"versaoMaisAntigaNadaMuda",
                        {{"bnr_abc001_01012024_01012099.swf", "local"}},
                        {{"bnr_abc001_31122023_01012099.swf", "antigo"}},
                        false,
                        false,
                        {{"bnr_abc001_01012024_01012099.swf", "local"}}},
        CasoAtualizacao{"downloadFalhoApagaACopiaAntiga",
                        {{"bnr_abc001_01012024_01012099.swf", "antigo"}, {"bnr_abc002_01012024_01012099.swf", "outro"}},
                        {{"bnr_abc001_02012024_01012099.swf", ""}},
                        false,
                        false,
                        {{"bnr_abc002_01012024_01012099.swf", "outro"}}},
        CasoAtualizacao{"dataDeVersaoInvalidaEncerra",
                        {{"bnr_abc001_01012024_01012099.swf", "local"}},
                        {{"bnr_abc001_0x012024_01012099.swf", "ruim"}, {"bnr_abc002_01012024_01012099.swf", "depois"}},
                        false,
                        true,
                        {{"bnr_abc001_01012024_01012099.swf", "local"}}},
        CasoAtualizacao{"listaInacessivelNaoMexeNaPasta",
                        {{"bnr_abc001_01012024_01012099.swf", "local"}},
                        {{"bnr_abc002_01012024_01012099.swf", "novo"}},
                        true,
                        true,
                        {{"bnr_abc001_01012024_01012099.swf", "local"}}}),
    [](const ::testing::TestParamInfo<CasoAtualizacao>& info) { return std::string(info.param.nome); });

// The download of a newer version waits until the test lets it go, so that
// draws can be made while that banner is being replaced.
class Substituicao : public Publicidade {
protected:
    void SetUp() override
    {
        Publicidade::SetUp();
        ativarIdiomaBanners(pasta, servidorHttp.url(QStringLiteral("/lista")));
    }

    std::promise<void> liberar;
    // Shared, so that more than one request could wait on it. The promise can be fulfilled only
    // once, which allows one concluirAtualizacao per test.
    std::shared_future<void> liberado = liberar.get_future().share();
    // Atomic because the server's thread sets it while the test's thread polls it.
    std::atomic<bool> baixando = false;
    // The server's thread reads this, so a test must change it before the update starts.
    std::string corpoNovo = "novo";
    // Declared after the members its handler uses, so they exist before the first request and are
    // destroyed after the server. The list offers one banner, abc001 in version 02012024, one day
    // newer than the copy the tests create.
    ServidorHttpTeste servidorHttp{[this](const httplib::Request& pedido, httplib::Response& resposta) {
        if (pedido.path == "/lista") {
            resposta.set_content(servidorHttp.url("/b/" + nomeBanner("abc001", "02012024")).toStdString(), "text/plain");
            return;
        }
        // Set before the wait, because the test releases the download only after seeing this flag;
        // the other way round both sides would wait for ever.
        baixando = true;
        liberado.wait();
        resposta.set_content(corpoNovo, "application/x-shockwave-flash");
    }};
    GerenciadorComunicacao comunicacao{ChaveRegistro()};
    GerenciadorPublicidade publicidade{relogio};
    // Must be joined before the fixture is destroyed, since destroying a joinable std::thread ends
    // the process. For that reason each test that starts the update also calls
    // concluirAtualizacao.
    std::thread atualizacao;

    // Rebuilds the lists, starts the update and returns once the download of
    // the newer version has begun.
    void atualizarAteODownload()
    {
        publicidade.carregarBanners();
        atualizacao = std::thread([this] { publicidade.atualizarBanners(comunicacao); });
        while (!baixando)
            std::this_thread::yield();
    }
    void concluirAtualizacao()
    {
        // The release has to come before the join: the update cannot end while its download is
        // held.
        liberar.set_value();
        atualizacao.join();
    }
};

TEST_F(Substituicao, sorteioNuncaDevolveOBannerEmSubstituicao)
{
    criar(nomeBanner("abc001", "01012024"));
    const QString outro = criar(nomeBanner("abc002", "01012024"));
    atualizarAteODownload();
    // With only two banners in the lists, abc001 would soon come up in ten draws if it were not
    // being skipped.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(publicidade.getProximoBanner(), outro);
    concluirAtualizacao();
    EXPECT_EQ(arquivos(), (QStringList{nomeBanner("abc001", "02012024"), nomeBanner("abc002", "01012024")}));
}

TEST_F(Substituicao, bannerUnicoEmSubstituicaoNaoTravaOSorteio)
{
    const QString unico = criar(nomeBanner("abc001", "01012024"));
    atualizarAteODownload();
    // When the banner being replaced is the only one, it is returned all the same. The second draw
    // checks that this also holds once the single entry has been used.
    EXPECT_EQ(publicidade.getProximoBanner(), unico);
    EXPECT_EQ(publicidade.getProximoBanner(), unico);
    concluirAtualizacao();
    // The rebuilt lists give the path of the new version, not that of the file which was replaced.
    EXPECT_EQ(publicidade.getProximoBanner(), pastaBanners() + nomeBanner("abc001", "02012024"));
}

TEST_F(Substituicao, semBannerAposAtualizacaoAvisaNaLinhaDaJanela)
{
    CaixaGravada caixa;
    // An empty body makes the download fail, and the old copy is removed as well, so the folder
    // ends up empty.
    corpoNovo.clear();
    criar(nomeBanner("abc001", "01012024"));
    atualizarAteODownload();
    concluirAtualizacao();
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_TRUE(caixa.caixas.empty()) << "the box waits for the window thread";
    // Handles the call that the update thread left for the window thread; the box appears only
    // now.
    QCoreApplication::processEvents();
    ASSERT_EQ(caixa.caixas.size(), 1u);
    // The recorded thread must be the application's own, although the update ran in another.
    EXPECT_EQ(caixa.caixas[0].linha, QCoreApplication::instance()->thread());
    EXPECT_EQ(caixa.caixas[0].texto, QStringLiteral("Nenhum banner"));
    EXPECT_TRUE(Aplicacao::terminando());
}

// The program's own update thread, with the singletons, while the window
// thread keeps drawing.
TEST_F(Atualizacao, linhaDeAtualizacaoEnquantoAJanelaSorteia)
{
    for (int i = 0; i < 4; ++i)
        criar(nomeBanner(QStringLiteral("abc%1").arg(i, 3, 10, QLatin1Char('0')), "01012024"));
    QStringList esperados;
    // The first four are newer versions of the local banners and the other 26 are new, so the
    // thread both replaces and adds files during the draws. The names are built in ascending
    // order, which is the order of the sorted listing.
    for (int i = 0; i < 30; ++i) {
        const QString nome = nomeBanner(QStringLiteral("abc%1").arg(i, 3, 10, QLatin1Char('0')), "02012024");
        noServidor(nome, "FWS");
        esperados.append(nome);
    }
    GerenciadorPublicidade* publicidade = GerenciadorPublicidade::getInstancia();
    publicidade->carregarBanners();

    // The thread deletes itself once it has finished.
    QPointer<TThreadAtualizarBase> linha = new TThreadAtualizarBase(true);
    linha->start(QThread::LowPriority);
    // Counted so that the test fails if the thread was gone before a single draw had been made.
    int sorteios = 0;
    while (linha) {
        const QString caminho = publicidade->getProximoBanner();
        EXPECT_TRUE(caminho.startsWith(pastaBanners()));
        ++sorteios;
        // Lets this thread handle its pending events, among them the deletion of the finished
        // thread object that the loop is waiting for.
        QCoreApplication::processEvents();
    }
    EXPECT_GT(sorteios, 0);
    EXPECT_EQ(arquivos(), esperados);
    // The cycle under way ends within 30 draws; the next one shows every banner.
    std::set<QString> caminhos;
    for (const QString& nome : esperados)
        caminhos.insert(pastaBanners() + nome);
    EXPECT_EQ(sortear(*publicidade, 60), caminhos);
}

TEST_F(Atualizacao, linhaDeAtualizacaoEngoleFalhas)
{
    criar(nomeBanner("abc001", "01012024"));
    // With the server stopped, atualizarBanners throws, and the thread has to catch that itself.
    servidor.parar();
    GerenciadorPublicidade::getInstancia()->carregarBanners();
    // Built with false, the thread runs without a call to start; with true, as in the test above,
    // it has to be started.
    QPointer<TThreadAtualizarBase> linha = new TThreadAtualizarBase(false);
    while (linha)
        QCoreApplication::processEvents();
    EXPECT_EQ(arquivos(), QStringList{nomeBanner("abc001", "01012024")});
}

// Two copies of the program started at once update one folder from a server
// that sends each banner slowly, in pieces, so the downloads overlap.
TEST_F(Publicidade, duasCopiasAtualizandoAMesmaPastaGuardamBannersInteiros)
{
    // One valid banner is there from the start, because loading an empty folder asks the program
    // to end.
    criar(nomeBanner("abc000", "01012024"));
    std::map<std::string, std::string> noServidor;
    for (int i = 1; i <= 6; ++i) {
        std::string corpo;
        // Each body is 16 pieces of 4096 bytes, 65536 in all. The letter changes from piece to
        // piece: banner 1 starts with 16 % 26, a q, and reaches 26 % 26, an a, at piece 10. A
        // missing piece or a mix of two banners therefore shows up in the comparison.
        for (int parte = 0; parte < 16; ++parte)
            corpo += std::string(4096, char('a' + (i * 16 + parte) % 26));
        noServidor["/b/" + nomeBanner(QStringLiteral("abc%1").arg(i, 3, 10, QLatin1Char('0')), "01012024")
                             .toStdString()] = corpo;
    }
    // The map is complete before the server exists and is only read from then on, so requests
    // handled at the same time can share it.
    ServidorHttpTeste servidor([&](const httplib::Request& pedido, httplib::Response& resposta) {
        if (pedido.path == "/lista") {
            std::string lista;
            for (const auto& [caminho, corpo] : noServidor)
                lista += servidor.url(QString::fromStdString(caminho)).toStdString() + "\r\n";
            resposta.set_content(lista, "text/plain");
            return;
        }
        const std::string corpo = noServidor.at(pedido.path);
        // The provider may run after the handler has returned, so it carries its own copy of the
        // body. Each call waits 5 ms and sends one piece, which stretches a banner over at least
        // 80 ms. The body is an exact multiple of 4096, so the last write ends at its end and the
        // next call finishes the transfer.
        resposta.set_chunked_content_provider("application/x-shockwave-flash",
                                              [corpo](size_t posicao, httplib::DataSink& destino) {
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                                  if (posicao < corpo.size())
                                                      destino.write(corpo.data() + posicao, 4096);
                                                  else
                                                      destino.done();
                                                  return true;
                                              });
    });
    ativarIdiomaBanners(pasta, servidor.url(QStringLiteral("/lista")));

    std::vector<std::unique_ptr<QProcess>> copias;
    for (int i = 0; i < 2; ++i) {
        // Held by pointer because a QProcess can be neither copied nor moved.
        copias.push_back(std::make_unique<QProcess>());
        copias.back()->setProcessChannelMode(QProcess::ForwardedChannels);
        // Both copies are started before either is waited for; waiting inside this loop would run
        // them one after the other.
        copias.back()->start(QStringLiteral(COPIA_ATUALIZADORA), {pasta.caminho(QStringLiteral("metronomo")), "Teste"});
    }
    for (const auto& copia : copias) {
        ASSERT_TRUE(copia->waitForFinished(60000));
        // A crash is told apart from a normal end here, since the exit code means something only
        // after a normal one.
        EXPECT_EQ(copia->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copia->exitCode(), 0);
    }

    QStringList esperados{nomeBanner("abc000", "01012024")};
    for (const auto& [caminho, corpo] : noServidor) {
        // Drops the three characters of /b/ and leaves the file name.
        const QString nome = QString::fromStdString(caminho).sliced(3);
        esperados.append(nome);
        EXPECT_EQ(pasta.ler(QStringLiteral("Banner/") + nome), QByteArray::fromStdString(corpo)) << caminho;
    }
    esperados.sort();
    EXPECT_EQ(arquivos(), esperados) << "no temporary file or lock is left behind";
}

}  // namespace
