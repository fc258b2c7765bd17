// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/CaixaMensagemGravada.h"
#include "apoio/JpegTeste.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/RespostaListaIdiomas.h"
#include "i18n/GerenciadorIdiomas.h"
#include "i18n/Idioma.h"

#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the packer as a separate process on small language sources and checks its exit code, its
// error output and the two files it writes, L.idm and L.dat. The fixture writes a source and
// passes the arguments on to the process starter. It then reads pictures back through Idioma, so
// the packer is tested against the program's own reader. A parameterized part feeds it bad
// arguments and expects no output files. The last tests leave the packer aside and check the
// finished English, Portuguese and Spanish files from the build folder, first one by one and then
// through the language list.
struct Resultado {
    int codigo;
    QString erros;
};

// Blocks until the packer ends. The wait is checked with EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value. A packer that fails to start or runs for more
// than 30 s is therefore recorded as a failure, and the caller still gets a result.
Resultado empacotar(const QStringList& argumentos)
{
    QProcess processo;
    processo.start(QStringLiteral(EMPACOTADOR), argumentos);
    EXPECT_TRUE(processo.waitForFinished(30000));
    return {processo.exitCode(), QString::fromLocal8Bit(processo.readAllStandardError())};
}

class Empacotador : public ::testing::Test {
protected:
    // The packer takes its arguments by position: source text, output text, output container, then
    // the pairs in the order given. That order matters, since it decides where each picture lands
    // in the container.
    Resultado empacotarFonte(const QByteArray& fonte, const QStringList& imagens)
    {
        pasta.escrever(QStringLiteral("fonte.idm"), fonte);
        return empacotar(QStringList{pasta.caminho(QStringLiteral("fonte.idm")), pasta.caminho(QStringLiteral("L.idm")),
                                     pasta.caminho(QStringLiteral("L.dat"))}
                         + imagens);
    }

    // Each call builds a new Idioma, so it looks at the files as the packer left them. The caller
    // owns the picture, and the result is null when getImagem gives none.
    std::unique_ptr<QImage> imagem(const QString& secao, const QString& chave)
    {
        Idioma idioma(pasta.pasta(), QStringLiteral("L.idm"), QStringLiteral("L.dat"));
        return std::unique_ptr<QImage>(idioma.getImagem(secao, chave));
    }

    PastaTemporaria pasta;
    // Collects the message boxes raised while a test runs, so a test can require that reading the
    // packed files raised none.
    CaixaMensagemGravada caixa;
};

// Covers two pictures whose argument order is the reverse of their order in the text, in a source
// that mixes CRLF, LF and CR line ends and has no line end after the last key.
TEST_F(Empacotador, poeAsFaixasNoTextoEAsImagensNoContainer)
{
    // The two pictures differ in size, so a swapped or shifted range shows up in the dimensions
    // read back below.
    const QByteArray grande = jpegDeTeste(60, 40);
    const QByteArray pequena = jpegDeTeste(6, 4, Qt::blue);
    pasta.escrever(QStringLiteral("grande.jpg"), grande);
    pasta.escrever(QStringLiteral("pequena.jpg"), pequena);
    const Resultado resultado = empacotarFonte(
        "[geral]\r\nnomeAplicacao=Metronome\r\n[fmPrincipal]\r\nimgFundo=velho valor  \r\noutra=\n[b]\rimg=",
        {QStringLiteral("b/img=") + pasta.caminho(QStringLiteral("pequena.jpg")),
         QStringLiteral("fmPrincipal/imgFundo=") + pasta.caminho(QStringLiteral("grande.jpg"))});
    ASSERT_EQ(resultado.codigo, 0) << resultado.erros.toStdString();
    // The container is the plain concatenation of the JPEG bytes in argument order, with no header
    // or padding: b/img was given first, so the small picture comes first.
    EXPECT_EQ(pasta.ler(QStringLiteral("L.dat")), pequena + grande);
    // Each picture key gets "offset,length". With a small picture of 700 bytes and a large one of
    // 2000, b/img would read "0,700" and imgFundo "700,2000". The old value goes together with its
    // trailing spaces, while every line end and the untouched keys stay byte for byte.
    EXPECT_EQ(pasta.ler(QStringLiteral("L.idm")),
              "[geral]\r\nnomeAplicacao=Metronome\r\n[fmPrincipal]\r\nimgFundo=" + QByteArray::number(pequena.size())
                  + ',' + QByteArray::number(grande.size()) + "\r\noutra=\n[b]\rimg=0,"
                  + QByteArray::number(pequena.size()));
    EXPECT_EQ(imagem(QStringLiteral("fmPrincipal"), QStringLiteral("imgFundo"))->size(), QSize(60, 40));
    EXPECT_EQ(imagem(QStringLiteral("b"), QStringLiteral("img"))->size(), QSize(6, 4));
    EXPECT_TRUE(caixa.mensagens.isEmpty());
}

// With a repeated section and a repeated key, only the first k of the first [s] is filled. It has
// to be the same one that Idioma looks up, or the picture would be packed but not found.
TEST_F(Empacotador, usaASecaoEAChaveQueAConsultaEncontra)
{
    pasta.escrever(QStringLiteral("a.jpg"), jpegDeTeste(5, 5));
    const Resultado resultado = empacotarFonte("[s]\nk=\nk=\n[s]\nk=\n",
                                               {QStringLiteral("s/k=") + pasta.caminho(QStringLiteral("a.jpg"))});
    ASSERT_EQ(resultado.codigo, 0) << resultado.erros.toStdString();
    EXPECT_EQ(pasta.ler(QStringLiteral("L.idm")),
              "[s]\nk=0," + QByteArray::number(pasta.ler(QStringLiteral("a.jpg")).size()) + "\nk=\n[s]\nk=\n");
    EXPECT_NE(imagem(QStringLiteral("s"), QStringLiteral("k")), nullptr);
}

// The value starts after the first equals sign, so those inside the address query survive. An
// empty value is allowed and clears the key, as p/id shows. Arguments need not follow the order of
// the file.
TEST_F(Empacotador, textosDadosSubstituemOValor)
{
    const Resultado resultado = empacotarFonte(
        "[p]\r\nurl=http://velho/\r\nid=x\r\n[q]\r\nnome=\r\n",
        {QStringLiteral("--texto"), QStringLiteral("p/url=https://banners.example.org/lista?a=1&b=2"),
         QStringLiteral("--texto"), QStringLiteral("q/nome=Español"), QStringLiteral("--texto"), QStringLiteral("p/id=")});
    ASSERT_EQ(resultado.codigo, 0) << resultado.erros.toStdString();
    // The text is written in a single-byte code page: ñ becomes the one byte F1, not the two bytes
    // of UTF-8.
    EXPECT_EQ(pasta.ler(QStringLiteral("L.idm")),
              "[p]\r\nurl=https://banners.example.org/lista?a=1&b=2\r\nid=\r\n[q]\r\nnome=Espa\xF1ol\r\n");
}

// Without pairs the text passes through unchanged, including the byte EA, which is not valid UTF-8
// at that place. The container is still created, with zero bytes.
TEST_F(Empacotador, semImagensCopiaOTexto)
{
    const QByteArray fonte = "[s]\r\nk=Portugu\xEAs\r\n";
    ASSERT_EQ(empacotarFonte(fonte, {}).codigo, 0);
    EXPECT_EQ(pasta.ler(QStringLiteral("L.idm")), fonte);
    EXPECT_TRUE(QFile::exists(pasta.caminho(QStringLiteral("L.dat"))));
    EXPECT_TRUE(pasta.ler(QStringLiteral("L.dat")).isEmpty());
}

// One bad argument list. The field imagem may hold several arguments separated by line feeds, and
// PASTA/ in it stands for the test's folder. PrintTo makes gtest show the case name in its
// messages.
struct Erro {
    const char* nome;
    QString imagem;
    friend void PrintTo(const Erro& caso, std::ostream* saida) { *saida << caso.nome; }
};

class EmpacotadorErro : public Empacotador, public ::testing::WithParamInterface<Erro> {};

TEST_P(EmpacotadorErro, falhaSemEscreverNada)
{
    pasta.escrever(QStringLiteral("boa.jpg"), jpegDeTeste(5, 5));
    pasta.escrever(QStringLiteral("texto.jpg"), "not a picture");
    QString imagem = GetParam().imagem;
    // The slash is replaced too, so the folder path has to bring its own trailing separator.
    imagem.replace(QStringLiteral("PASTA/"), pasta.pasta());
    // One argument per line.
    const Resultado resultado = empacotarFonte("[s]\nk=\n[t]\nsemIgual\n", imagem.split(QLatin1Char('\n')));
    EXPECT_EQ(resultado.codigo, 1);
    EXPECT_FALSE(resultado.erros.isEmpty());
    // Both outputs must be absent, so the packer has to find the error before it leaves either
    // file behind.
    EXPECT_FALSE(QFile::exists(pasta.caminho(QStringLiteral("L.idm"))));
    EXPECT_FALSE(QFile::exists(pasta.caminho(QStringLiteral("L.dat"))));
}

// The source holds s/k and a line semIgual without an equals sign under [t]. The cases cover
// targets that are not there, including S/k, which differs only in case, then files that are
// missing or not JPEG, malformed pairs, and texts that are refused: one with a number sign, one
// with a character outside the code page, and --texto with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Casos, EmpacotadorErro,
    ::testing::Values(Erro{"secaoAusente", QStringLiteral("x/k=PASTA/boa.jpg")},
                      Erro{"chaveAusente", QStringLiteral("s/j=PASTA/boa.jpg")},
                      Erro{"chaveEmOutraCaixa", QStringLiteral("S/k=PASTA/boa.jpg")},
                      Erro{"linhaSemIgual", QStringLiteral("t/semIgual=PASTA/boa.jpg")},
                      Erro{"naoEJpeg", QStringLiteral("s/k=PASTA/texto.jpg")},
                      Erro{"imagemAusente", QStringLiteral("s/k=PASTA/nao.jpg")},
                      Erro{"semSecao", QStringLiteral("k=PASTA/boa.jpg")},
                      Erro{"semImagem", QStringLiteral("s/k")},
                      Erro{"textoComCerquilha", QStringLiteral("--texto\ns/k=http://a/#b")},
                      Erro{"textoForaDaPagina", QStringLiteral("--texto\ns/k=\u4E2D")},
                      Erro{"textoSemValor", QStringLiteral("--texto")}),
    [](const auto& info) { return std::string(info.param.nome); });

// Naming the same key twice is refused even when both pairs are identical, so neither silently
// wins.
TEST_F(Empacotador, mesmaChaveDuasVezesEhErro)
{
    pasta.escrever(QStringLiteral("a.jpg"), jpegDeTeste(5, 5));
    const QString par = QStringLiteral("s/k=") + pasta.caminho(QStringLiteral("a.jpg"));
    EXPECT_EQ(empacotarFonte("[s]\nk=\n", {par, par}).codigo, 1);
}

// The languages the build packs into the program folder.
class IdiomasDistribuidos : public ::testing::TestWithParam<const char*> {};

TEST_P(IdiomasDistribuidos, temTodosOsTextos)
{
    const QString pastaPrograma = QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/");
    const QString base = QString::fromLatin1(GetParam());
    CaixaMensagemGravada caixa;
    // Opens the built files in place; the text and its container share one base name.
    Idioma idioma(pastaPrograma, base + QStringLiteral(".idm"), base + QStringLiteral(".dat"));
    const QList<std::pair<const char*, QStringList>> chaves = {
        {"EspecificacaoIdioma", {"nomeIdioma", "codAplicacao"}},
        {"geral", {"nomeAplicacao", "erroEncontrarBanner", "atencaoCaption"}},
        {"exception", {"componentesMIDI", "erroDriver", "canalInvalido", "arquivoNaoEncontrado"}},
        {"fmPrincipalAbaMetronomo", {"btnIniciar", "btnParar", "btnTAPClique"}},
        {"fmAssistenteConfiguracaoDriver",
         {"titulo", "lblTitulo1-A", "lblExplicacao1-A", "btnEscutando", "btnNaoEscutando", "btnProsseguir",
          "btnCancelar", "btnFinalizar", "lblLinkVolumeWindows", "lblTitulo2-A", "lblExplicacao2-A1",
          "lblExplicacao2-A2", "lblTitulo2-B", "lblExplicacao2-B", "lblTitulo2-C", "lblExplicacao2-C",
          "lblTitulo2-D", "lblExplicacao2-D", "erroAbrirVolumeWindows"}},
        {"parametros", {"idProduto"}}};
    for (const auto& [secao, nomes] : chaves) {
        for (const QString& chave : nomes) {
            const QString texto = idioma.getTexto(QString::fromLatin1(secao), chave);
            // A value made only of spaces counts as missing. The message names section and key,
            // since one run goes through many of them.
            EXPECT_FALSE(texto.trimmed().isEmpty()) << secao << '/' << chave.toStdString();
            // A replacement character would mean that some byte was not decoded in the expected
            // code page.
            EXPECT_FALSE(texto.contains(QChar::ReplacementCharacter));
        }
    }
    // Compared with the value the build was configured with, so the packed address and the build
    // setting cannot drift apart.
    EXPECT_EQ(idioma.getTexto(QStringLiteral("parametrosBannersServidor"), QStringLiteral("urlListaBanners")),
              QStringLiteral(URL_LISTA_BANNERS_CONSTRUIDA));
    // These two messages end in an opened quote, so a value cut short or stripped of its quote
    // fails here.
    EXPECT_TRUE(idioma.getTexto(QStringLiteral("exception"), QStringLiteral("canalInvalido")).endsWith('\''));
    EXPECT_TRUE(idioma.getTexto(QStringLiteral("exception"), QStringLiteral("arquivoNaoEncontrado")).endsWith('\''));
    // The face picture is packed once the artwork exists; then it must be whole.
    if (!idioma.getTexto(QStringLiteral("fmPrincipal"), QStringLiteral("imgFundo")).isEmpty()) {
        const std::unique_ptr<QImage> fundo(idioma.getImagem(QStringLiteral("fmPrincipal"), QStringLiteral("imgFundo")));
        ASSERT_NE(fundo, nullptr);
        EXPECT_EQ(fundo->size(), QSize(500, 533));
    }
    EXPECT_TRUE(caixa.mensagens.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Programa, IdiomasDistribuidos, ::testing::Values("English", "Portugues", "Espanol"));

// Works on copies in a temporary folder, so the manager scans these three languages and nothing
// else from the build.
TEST(IdiomasDistribuidosNaVarredura, listadosPeloNome)
{
    PastaTemporaria pasta;
    for (const char* arquivo :
         {"English.idm", "English.dat", "Portugues.idm", "Portugues.dat", "Espanol.idm", "Espanol.dat"})
        QFile::copy(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/") + QLatin1String(arquivo),
                    pasta.caminho(QLatin1String(arquivo)));
    CaixaMensagemGravada caixa;
    auto* gerenciador = GerenciadorIdiomas::getInstancia();
    // The name is the one stored inside the language, with its accent, not the file name
    // Portugues.
    ASSERT_NE(gerenciador->carregarIdioma(QStringLiteral("Português")), nullptr);
    EXPECT_EQ(gerenciador->getTexto(QStringLiteral("fmPrincipalAbaMetronomo"), QStringLiteral("btnIniciar")),
              QStringLiteral("Iniciar"));
    QStringList itens;
    // The answer is set up before selecionarIdioma opens the list. It copies the items first and
    // then cancels, so the language is not changed.
    responderListaIdiomas([&](const ControlesListaIdiomas& c) {
        itens = c.itens();
        c.cancelar->click();
    });
    gerenciador->selecionarIdioma();
    // Sorted so that the result does not depend on the order in which the folder was scanned.
    itens.sort();
    EXPECT_EQ(itens, (QStringList{QStringLiteral("English"), QStringLiteral("Español"), QStringLiteral("Português")}));
    EXPECT_TRUE(caixa.mensagens.isEmpty());
}

}  // namespace
