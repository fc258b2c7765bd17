// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/CaixaMensagemGravada.h"
#include "apoio/JpegTeste.h"
#include "apoio/MemoriaPico.h"
#include "apoio/PastaTemporaria.h"
#include "i18n/Idioma.h"
#include "platform/ErroArquivo.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// Exercises Idioma through files written to a temporary folder. The text tests go through
// carregar, which writes L.idm and builds an Idioma, and then compare what getTexto returns; the
// ArquivoTexto group covers files that cannot be loaded, are large or hold noise. The picture
// tests share a fixture that also writes L.dat, whose byte ranges the text entries name, and they
// check both the decoded QImage and the message boxes recorded meanwhile. This constant is the
// exact box text expected for a damaged picture.
const QString mensagemCorrompido = QStringLiteral(
    "The file of the language you have selected is corrupted. Try to reinstall your software.\n"
    "If the problem persist, please contact us: " EMAIL_SUPORTE ".");

// L.dat is only named here, not written: the text tests pass without it, so a missing picture file
// must not stop the construction.
std::unique_ptr<Idioma> carregar(const PastaTemporaria& pasta, const QByteArray& texto)
{
    pasta.escrever(QStringLiteral("L.idm"), texto);
    return std::make_unique<Idioma>(pasta.pasta(), QStringLiteral("L.idm"), QStringLiteral("L.dat"));
}

// The text is a QByteArray so that a case can hold zero bytes and bytes of any code page; only the
// expected value is Unicode.
struct Consulta {
    const char* nome;
    QByteArray texto;
    QByteArray secao;
    QByteArray chave;
    QString esperado;
    // GoogleTest finds this by argument lookup and prints the case name instead of dumping the
    // bytes of the structure.
    friend void PrintTo(const Consulta& caso, std::ostream* saida) { *saida << caso.nome; }
};

class TextoIdioma : public ::testing::TestWithParam<Consulta> {};

TEST_P(TextoIdioma, consulta)
{
    const Consulta& caso = GetParam();
    PastaTemporaria pasta;
    const auto idioma = carregar(pasta, caso.texto);
    // Latin-1 maps each byte to the code point of the same number, so a key such as "\x01k"
    // reaches getTexto unchanged.
    EXPECT_EQ(idioma->getTexto(QString::fromLatin1(caso.secao), QString::fromLatin1(caso.chave)), caso.esperado);
}

// Builds two entries that become equal once section and key are joined: "s1" + "5k" and "s15" +
// "k" both give "s15k". Asking for k in s15 must then return "primeiro", the earlier one.
QByteArray quinzeSecoes()
{
    QByteArray texto = "[s1]\n5k=primeiro\n";
    for (int n = 2; n <= 15; ++n)
        texto += "[s" + QByteArray::number(n) + "]\n";
    // Lands under [s15], the last header that the loop wrote.
    return texto + "k=segundo\n";
}

// The blank cases fit one rule: a line is kept from its start up to its trimmed length plus two.
// "k=v" with three blanks after it keeps 3 + 2 = 5 characters, so two blanks stay; "   k=vw" keeps
// 4 + 2 = 6, so the value shrinks to "v"; with one control character in front, only the tab
// survives after "v". A header loses its last character whether or not that is a bracket, hence
// "gera". The cases with a zero byte pass their length, 13 or 12, because QByteArray would
// otherwise stop at the zero.
INSTANTIATE_TEST_SUITE_P(
    Regras, TextoIdioma,
    ::testing::Values(
        Consulta{"chaveNaSecao", "k=1\r\n[geral]\r\nnomeAplicacao=Click\r\n", "geral", "nomeAplicacao", "Click"},
        Consulta{"chaveAntesDoPrimeiroCabecalho", "k=1\r\n[geral]\r\nnomeAplicacao=Click\r\n", "geral", "k", ""},
        Consulta{"secaoInexistente", "[geral]\nk=1\n", "outra", "k", ""},
        Consulta{"chaveInexistente", "[geral]\nk=1\n", "geral", "j", ""},
        Consulta{"cardinalViraQuebra", "[s]\nk=a#b#c\n", "s", "k", "a\r\nb\r\nc"},
        Consulta{"segundoIgualNoValor", "[s]\nk=a=b\n", "s", "k", "a=b"},
        Consulta{"brancoAntesDoIgualNaChave", "[s]\nk = v\n", "s", "k", ""},
        Consulta{"brancoDepoisDoIgualNoValor", "[s]\nk = v\n", "s", "k ", " v"},
        Consulta{"ficamDoisBrancosNoFim", "[s]\nk=v   \n", "s", "k", "v  "},
        Consulta{"doisBrancosAntesDaChave", "[s]\n  k=vw\n", "s", "  k", "vw"},
        Consulta{"tresBrancosAntesDaChaveEncurtam", "[s]\n   k=vw\n", "s", "   k", "v"},
        Consulta{"controlesSaoBrancos", "[s]\n\x01k=v\t\x1f\x02\x03\n", "s", "\x01k", "v\t"},
        Consulta{"valorVazio", "[s]\nk=\n", "s", "k", ""},
        Consulta{"secaoEmOutraCaixa", "[Geral]\nk=v\n", "geral", "k", ""},
        Consulta{"chaveEmOutraCaixa", "[s]\nK=v\n", "s", "k", ""},
        Consulta{"secaoRepetidaSoAPrimeira", "[s]\na=1\n[s]\nb=2\n", "s", "b", ""},
        Consulta{"chaveRepetidaVenceAPrimeira", "[s]\nk=1\nk=2\n", "s", "k", "1"},
        Consulta{"colisaoCS15kVenceAPrimeira", quinzeSecoes(), "s15", "k", "primeiro"},
        Consulta{"cabecalhoSemFecharPerdeOUltimo", "[geral\nk=v\n", "gera", "k", "v"},
        Consulta{"brancosEmVoltaDoCabecalho", " \t[s] \nk=v\n", "s", "k", "v"},
        Consulta{"finaisDeLinhaMisturados", "[a]\rk=1\n[s]\r\nk=2\r\rj=3\n\rx=4", "s", "x", "4"},
        Consulta{"nuloTerminaOTexto", QByteArray("[s]\nk=1\n\0j=2\n", 13), "s", "j", ""},
        Consulta{"antesDoNulo", QByteArray("[s]\nk=1\0j=2\n", 12), "s", "k", "1"},
        Consulta{"marcaDeOrdemNaoEReconhecida", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", ""},
        Consulta{"linhaSemIgualNaoAtrapalha", "[s]\nsolta\nk=v\n", "s", "k", "v"},
        Consulta{"pagina1252", "[s]\nk=Portugu\xEAs \x80\n", "s", "k", QString::fromUtf8("Português €")}),
    [](const auto& info) { return std::string(info.param.nome); });

// Uses try and catch because EXPECT_THROW could not look at the message, which must contain the
// full path of the file.
TEST(ArquivoTexto, inexistenteLancaErroDeArquivo)
{
    PastaTemporaria pasta;
    try {
        Idioma(pasta.pasta(), QStringLiteral("nao.idm"), QStringLiteral("nao.dat"));
        // Reached only if the constructor returned normally.
        FAIL() << "no error";
    } catch (const ErroArquivo& erro) {
        EXPECT_TRUE(erro.getMensagem().contains(pasta.caminho(QStringLiteral("nao.idm"))));
    }
}

TEST(ArquivoTexto, pastaNoLugarDoArquivoLancaErroDeArquivo)
{
    PastaTemporaria pasta;
    // Writing a file below L.idm makes L.idm itself a folder, so the name exists but cannot be
    // read as a text.
    pasta.escrever(QStringLiteral("L.idm/x"), "");
    EXPECT_THROW(Idioma(pasta.pasta(), QStringLiteral("L.idm"), QStringLiteral("L.dat")), ErroArquivo);
}

TEST(ArquivoTexto, grandeDemaisLancaErroDeArquivo)
{
    PastaTemporaria pasta;
    // One byte over the limit, the smallest size that must be refused.
    pasta.escrever(QStringLiteral("L.idm"), QByteArray(Idioma::tamanhoMaximoTexto + 1, 'x'));
    EXPECT_THROW(Idioma(pasta.pasta(), QStringLiteral("L.idm"), QStringLiteral("L.dat")), ErroArquivo);
}

// Many short lines are the costliest text per byte; the entries of all of them
// must still take memory in proportion to the file.
TEST(ArquivoTexto, memoriaProporcionalAoArquivo)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's own bookkeeping takes memory in proportion to each allocation";
#endif
    PastaTemporaria pasta;
    QByteArray texto = "[s]\n";
    // Four bytes per line up to 8 MiB gives about two million entries, all with the same key.
    while (texto.size() < 8 * 1024 * 1024)
        texto += "k=v\n";
    // The last line has a key of its own, so finding it later proves that the load went through to
    // the end.
    texto += "fim=sim\n";
    pasta.escrever(QStringLiteral("L.idm"), texto);
    // Taken after the text is built and written, so that the memory of the test's own copy is not
    // charged to Idioma.
    const std::int64_t antes = picoMemoria();
    const Idioma idioma(pasta.pasta(), QStringLiteral("L.idm"), QStringLiteral("L.dat"));
    EXPECT_EQ(idioma.getTexto(QStringLiteral("s"), QStringLiteral("fim")), QStringLiteral("sim"));
    const double bytesPorByte = double(picoMemoria() - antes) / double(texto.size());
    std::printf("peak memory of the load: %.1f bytes per byte of the file\n", bytesPorByte);
    // At four bytes a line, 20 bytes per byte allows 80 bytes for each entry, or about 160 MiB for
    // the whole file.
    EXPECT_LT(bytesPorByte, 20.0);
}

TEST(ArquivoTexto, binarioSeLeSemFalhar)
{
    PastaTemporaria pasta;
    QByteArray lixo(1 << 20, Qt::Uninitialized);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator gerador(7);
    // The upper bound is exclusive, so the values run from 1 to 255. A zero would end the text and
    // leave the rest of the noise unread.
    for (char& c : lixo)
        c = static_cast<char>(gerador.bounded(1, 256));
    // The known entry comes before the noise: the first of two equal keys wins, so no random line
    // can replace it.
    const auto idioma = carregar(pasta, "[s]\nk=v\n" + lixo);
    EXPECT_EQ(idioma->getTexto(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_EQ(idioma->getImagem(QStringLiteral("nada"), QStringLiteral("k")), nullptr);
}

// Holds a picture file with two JPEGs at known places and a recorder for the message boxes. Each
// test writes its own text, because the ranges depend on the encoded sizes.
class ImagemIdioma : public ::testing::Test {
protected:
    void SetUp() override
    {
        vermelho = jpegDeTeste(50, 30, QColor(220, 20, 20));
        cinza = jpegDeTeste(8, 12, Qt::gray);
        // The ten filler bytes put the red picture at offset 10 and the grey one at 10 +
        // vermelho.size(), so code that ignored the start of a range would fail.
        dat = QByteArray(10, '\x55') + vermelho + cinza;
        pasta.escrever(QStringLiteral("L.dat"), dat);
    }

    // Loads a text whose section "s" has the picture value under key "img".
    std::unique_ptr<Idioma> comValor(const QByteArray& valor)
    {
        return carregar(pasta, "[s]\nimg=" + valor + "\nvazia=\n");
    }

    // Gives the form a picture value has in the text: start and size in decimal with a comma
    // between, such as "10,200".
    QByteArray faixa(qsizetype inicio, qsizetype tamanho)
    {
        return QByteArray::number(inicio) + ',' + QByteArray::number(tamanho);
    }

    PastaTemporaria pasta;
    CaixaMensagemGravada caixa;
    QByteArray vermelho;
    QByteArray cinza;
    QByteArray dat;
};

TEST_F(ImagemIdioma, faixasBoasDecodificam)
{
    // Both sections use the key "img", so the section alone decides which picture comes back.
    const auto idioma = carregar(pasta, "[s]\nimg=" + faixa(10, vermelho.size()) + "\n[t]\nimg="
                                            + faixa(10 + vermelho.size(), cinza.size()) + "\n");
    // The caller owns the QImage that getImagem returns, hence the unique_ptr.
    const std::unique_ptr<QImage> imagem(idioma->getImagem(QStringLiteral("s"), QStringLiteral("img")));
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->size(), QSize(50, 30));
    const QColor centro = imagem->pixelColor(25, 15);
    // JPEG is lossy, so the colour is compared with a tolerance, and at the centre, away from the
    // edges.
    EXPECT_NEAR(centro.red(), 220, 8);
    EXPECT_NEAR(centro.green(), 20, 8);
    const std::unique_ptr<QImage> outra(idioma->getImagem(QStringLiteral("t"), QStringLiteral("img")));
    ASSERT_NE(outra, nullptr);
    EXPECT_EQ(outra->size(), QSize(8, 12));
    EXPECT_TRUE(caixa.mensagens.isEmpty());
}

TEST_F(ImagemIdioma, jpegCinzaDecodifica)
{
    QImage cinzento(20, 10, QImage::Format_Grayscale8);
    cinzento.fill(90);
    // Replaces the L.dat from SetUp with a single one-channel JPEG, so the range below starts at 0
    // and its size is read back from the file.
    cinzento.save(pasta.caminho(QStringLiteral("L.dat")), "JPG");
    const auto idioma = comValor(faixa(0, pasta.ler(QStringLiteral("L.dat")).size()));
    const std::unique_ptr<QImage> imagem(idioma->getImagem(QStringLiteral("s"), QStringLiteral("img")));
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->size(), QSize(20, 10));
    EXPECT_NEAR(qGray(imagem->pixel(3, 3)), 90, 4);
}

// A missing key, an empty value and a missing section all mean that there is no picture, which is
// not damage: the result is null and no box appears.
TEST_F(ImagemIdioma, chaveAusenteOuVaziaSemMensagem)
{
    const auto idioma = comValor(faixa(10, vermelho.size()));
    EXPECT_EQ(idioma->getImagem(QStringLiteral("s"), QStringLiteral("outra")), nullptr);
    EXPECT_EQ(idioma->getImagem(QStringLiteral("s"), QStringLiteral("vazia")), nullptr);
    EXPECT_EQ(idioma->getImagem(QStringLiteral("t"), QStringLiteral("img")), nullptr);
    EXPECT_TRUE(caixa.mensagens.isEmpty());
}

// The value may hold the marks TAM and FIM, which the test replaces with the size of the red JPEG
// and the size of L.dat. Parameters are created before SetUp encodes the pictures, so they cannot
// hold these numbers themselves.
struct ValorDanificado {
    const char* nome;
    QByteArray valor;
    friend void PrintTo(const ValorDanificado& caso, std::ostream* saida) { *saida << caso.nome; }
};

// ImagemIdioma already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class ImagemDanificada : public ImagemIdioma, public ::testing::WithParamInterface<ValorDanificado> {};

TEST_P(ImagemDanificada, nenhumaEUmaMensagemSo)
{
    QByteArray valor = GetParam().valor;
    valor.replace("TAM", QByteArray::number(vermelho.size()));
    valor.replace("FIM", QByteArray::number(dat.size()));
    const auto idioma = comValor(valor);
    EXPECT_EQ(idioma->getImagem(QStringLiteral("s"), QStringLiteral("img")), nullptr);
    // The second request fails again but must not show the box again.
    EXPECT_EQ(idioma->getImagem(QStringLiteral("s"), QStringLiteral("img")), nullptr);
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(caixa.mensagens.size(), 1);
    EXPECT_EQ(caixa.mensagens[0].titulo, QStringLiteral("Internationalization"));
    EXPECT_EQ(caixa.mensagens[0].texto, mensagemCorrompido);
}

// "FIM,1" starts just past the last byte, and "10,FIM" ends ten bytes past it. "0xA" would be the
// right offset if hexadecimal were accepted. In somaTransborda each number fits a signed 64-bit
// integer but their sum does not, so a plain start + size check would wrap. "0,10" covers only the
// filler, and "11,TAM" stays inside the file, because the grey picture follows, but misses the
// first byte of the JPEG.
INSTANTIATE_TEST_SUITE_P(
    Valores, ImagemDanificada,
    ::testing::Values(ValorDanificado{"alemDoFim", "FIM,1"},
                      ValorDanificado{"tamanhoAlemDoFim", "10,FIM"},
                      ValorDanificado{"semVirgula", "10"},
                      ValorDanificado{"inicioNaoNumerico", "dez,TAM"},
                      ValorDanificado{"tamanhoNaoNumerico", "10,TAMx"},
                      ValorDanificado{"hexadecimal", "0xA,TAM"},
                      ValorDanificado{"inicioNegativo", "-1,TAM"},
                      ValorDanificado{"tamanhoZero", "10,0"},
                      ValorDanificado{"numerosEnormes", "99999999999999999999,99999999999999999999"},
                      ValorDanificado{"somaTransborda", "9223372036854775807,9223372036854775807"},
                      ValorDanificado{"naoEJpeg", "0,10"},
                      ValorDanificado{"jpegTruncado", "10,200"},
                      ValorDanificado{"jpegDeslocado", "11,TAM"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ImagemIdioma, arquivoDeImagensAusente)
{
    // Idioma must still load without the picture file; the loss shows only when a picture is asked
    // for, and is reported like a damaged one.
    QFile::remove(pasta.caminho(QStringLiteral("L.dat")));
    const auto idioma = comValor(faixa(10, vermelho.size()));
    EXPECT_EQ(idioma->getImagem(QStringLiteral("s"), QStringLiteral("img")), nullptr);
    EXPECT_EQ(caixa.mensagens.size(), 1);
}

TEST_F(ImagemIdioma, outraImagemDanificadaNaoRepeteAMensagem)
{
    // Two different faults, no comma in a and a size that is no number in b, share one message:
    // the limit is per Idioma, not per key.
    const auto idioma = carregar(pasta, "[s]\na=1\nb=2,x\nboa=" + faixa(10, vermelho.size()) + "\n");
    EXPECT_EQ(idioma->getImagem(QStringLiteral("s"), QStringLiteral("a")), nullptr);
    EXPECT_EQ(idioma->getImagem(QStringLiteral("s"), QStringLiteral("b")), nullptr);
    EXPECT_EQ(caixa.mensagens.size(), 1);
    // A damaged picture does not spoil the good ones.
    EXPECT_NE(std::unique_ptr<QImage>(idioma->getImagem(QStringLiteral("s"), QStringLiteral("boa"))), nullptr);
}

TEST_F(ImagemIdioma, novoIdiomaAvisaDeNovo)
{
    // Each call builds a fresh Idioma, so each one gives its own warning, even for the same file
    // contents.
    comValor("1")->getImagem(QStringLiteral("s"), QStringLiteral("img"));
    comValor("1")->getImagem(QStringLiteral("s"), QStringLiteral("img"));
    EXPECT_EQ(caixa.mensagens.size(), 2);
}

// A JPEG header that claims 65000 x 65000 pixels must not be allocated.
TEST_F(ImagemIdioma, dimensoesGigantesRecusadas)
{
    QByteArray bomba = vermelho;
    // FF C0 marks the baseline frame header. After the marker come two bytes of length and one of
    // precision, so the height is at +5 and +6 and the width at +7 and +8.
    const qsizetype sof = bomba.indexOf("\xFF\xC0");
    ASSERT_GE(sof, 0);
    // High bytes first: FD E8 is 65000. At four bytes a pixel such an image would take almost 17
    // GB.
    bomba[sof + 5] = bomba[sof + 7] = '\xFD';
    bomba[sof + 6] = bomba[sof + 8] = '\xE8';
    pasta.escrever(QStringLiteral("L.dat"), bomba);
    const auto idioma = comValor(faixa(0, bomba.size()));
    EXPECT_EQ(idioma->getImagem(QStringLiteral("s"), QStringLiteral("img")), nullptr);
    EXPECT_EQ(caixa.mensagens.size(), 1);
}

}  // namespace
