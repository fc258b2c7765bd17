// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/CaixaMensagemGravada.h"
#include "apoio/JpegTeste.h"
#include "apoio/PastaTemporaria.h"
#include "apoio/RespostaListaIdiomas.h"
#include "i18n/GerenciadorIdiomas.h"
#include "i18n/Idioma.h"
#include "platform/Aplicacao.h"
#include "platform/ErroArquivo.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// GerenciadorIdiomas is tested against language files written into a temporary folder, with the
// message boxes recorded and the language list answered by the test. The tests write their files
// before the first getInstancia, since the manager scans the folder then. From there a language is
// made active by name, by its index in the scan or through the list, and texts and pictures come
// from the active one. Most tests then compare the text read, the boxes shown and whether the
// program was asked to end.
const QString titulo = QStringLiteral("Internationalization");
const QString semArquivos = QStringLiteral("No language files were found. Please, reinstall your software.");
const QString naoEncontrado =
    QStringLiteral("The language you have selected was not found. Please, select another one.");
const QString semIdioma =
    QStringLiteral("The application could not be initialized because no language was selected.");

// The smallest text the manager accepts as a language: a name and the application code. The
// strings are bytes in the files' code page, not UTF-8. Giving each file its own saudacao lets a
// test tell which one is active.
QByteArray textoIdioma(const QByteArray& nome, const QByteArray& saudacao,
                       const QByteArray& codigo = "Tactus1.0")
{
    return "[EspecificacaoIdioma]\r\nnomeIdioma=" + nome + "\r\ncodAplicacao=" + codigo
           + "\r\n[geral]\r\nnomeAplicacao=" + saudacao + "\r\n";
}

// Holds what a test works with: the folder, the recorded boxes, and what the language list showed
// when it last opened.
class Gerenciador : public ::testing::Test {
protected:
    void escrever(const QString& base, const QByteArray& texto)
    {
        pasta.escrever(base + QStringLiteral(".idm"), texto);
    }

    // Reads the key that textoIdioma fills with saudacao, so the result names the active file; it
    // is empty while no language is active.
    QString texto() { return GerenciadorIdiomas::getInstancia()->getTexto(QStringLiteral("geral"),
                                                                           QStringLiteral("nomeAplicacao")); }

    // The boxes expected in caixa, in order, all under the same title.
    QList<CaixaMensagemGravada::Mensagem> mensagens(const QStringList& textos)
    {
        QList<CaixaMensagemGravada::Mensagem> lista;
        for (const QString& t : textos)
            lista.append({titulo, t});
        return lista;
    }

    // Answers the language list with acao, noting what it showed.
    void responder(const std::function<void(const ControlesListaIdiomas&)>& acao)
    {
        // acao is copied into the answer, which runs after this function has returned. The list is
        // noted before acao runs, as acao clicks a button of the dialog.
        responderListaIdiomas([this, acao](const ControlesListaIdiomas& controles) {
            itens = controles.itens();
            selecionadoAoAbrir = controles.selecionado();
            acao(controles);
        });
    }

    // The languages the manager offers, read from the dialog itself. It is cancelled, so the
    // active language stays as it was.
    QStringList listados()
    {
        // The answer has to be set up first: the dialog is opened and answered inside
        // selecionarIdioma.
        responder([](const ControlesListaIdiomas& c) { c.cancelar->click(); });
        GerenciadorIdiomas::getInstancia()->selecionarIdioma();
        return itens;
    }

    PastaTemporaria pasta;
    CaixaMensagemGravada caixa;
    QStringList itens;
    // Neither a row nor the -1 of a list without selection, so a dialog that never opened can't
    // look like one with nothing selected.
    int selecionadoAoAbrir = -2;
};

TEST_F(Gerenciador, nomeConfiguradoEmOutraCaixa)
{
    escrever(QStringLiteral("English"), textoIdioma("English", "Metronome"));
    // EA and F4 are the letters ê and ô in code page 1252. The file's name has no accent, so the
    // match below can only come from the name inside the file, compared without regard to case
    // even for the accented letter.
    escrever(QStringLiteral("Portugues"), textoIdioma("Portugu\xEAs", "Metr\xF4nomo"));
    auto* gerenciador = GerenciadorIdiomas::getInstancia();
    EXPECT_NE(gerenciador->carregarIdioma(QStringLiteral("PORTUGUÊS")), nullptr);
    EXPECT_EQ(texto(), QStringLiteral("Metrônomo"));
    EXPECT_TRUE(caixa.mensagens.isEmpty());
    EXPECT_FALSE(Aplicacao::terminando());
}

TEST_F(Gerenciador, varreduraOrdenadaSoComIdiomasValidos)
{
    // The valid files are written out of order, so the sorted result has to come from the scan.
    escrever(QStringLiteral("b"), textoIdioma("Beta", "b"));
    escrever(QStringLiteral("A"), textoIdioma("Alfa", "a"));
    escrever(QStringLiteral("c"), textoIdioma("Gama", "c"));
    // From here on nothing may be listed: a hidden file, an empty text, an extension in capitals,
    // a folder named like a language file, and another extension.
    escrever(QStringLiteral(".oculto"), textoIdioma("Oculto", "o"));
    escrever(QStringLiteral("maiusculas"), QByteArray());
    pasta.escrever(QStringLiteral("maiusculas.IDM"), textoIdioma("Extensao", "x"));
    pasta.escrever(QStringLiteral("pasta.idm/x.idm"), textoIdioma("Pasta", "p"));
    pasta.escrever(QStringLiteral("texto.txt"), textoIdioma("Texto", "t"));
    EXPECT_EQ(listados(), (QStringList{"Alfa", "Beta", "Gama"}));
    // No language was made active, so the list opens without a selected row.
    EXPECT_EQ(selecionadoAoAbrir, -1);
}

// The text of one language file and whether the scan must list it. The name also serves as the
// test's name.
struct Identificacao {
    const char* nome;
    QByteArray texto;
    bool listado;
    friend void PrintTo(const Identificacao& caso, std::ostream* saida) { *saida << caso.nome; }
};

class Validacao : public Gerenciador, public ::testing::WithParamInterface<Identificacao> {};

TEST_P(Validacao, listadoOuIgnorado)
{
    // A valid file is there in each case, so the scan never comes up empty, which would show a box
    // and ask the program to end. The list has 2 entries when the tested file is accepted and 1
    // when it is not.
    escrever(QStringLiteral("bom"), textoIdioma("Bom", "b"));
    escrever(QStringLiteral("caso"), GetParam().texto);
    EXPECT_EQ(listados().size(), GetParam().listado ? 2 : 1);
}

// The application code must match exactly, case included, once surrounding blanks and quotes are
// taken off, while section and key names match in any case. The binary text is given its length
// because it begins with a zero byte. The oversized one is a valid text followed by blanks up to
// beyond the limit, so its size is the one thing against it.
INSTANTIATE_TEST_SUITE_P(
    Casos, Validacao,
    ::testing::Values(
        Identificacao{"valido", textoIdioma("Caso", "c"), true},
        Identificacao{"codigoEmOutraCaixa", textoIdioma("Caso", "c", "tactus1.0"), false},
        Identificacao{"codigoDeOutraVersao", textoIdioma("Caso", "c", "Tactus1.1"), false},
        Identificacao{"codigoComSobra", textoIdioma("Caso", "c", "Tactus1.0x"), false},
        Identificacao{"brancosEmVoltaDoCodigo", textoIdioma("Caso", "c", "  Tactus1.0\t"), true},
        Identificacao{"codigoEntreAspas", textoIdioma("Caso", "c", "\"Tactus1.0\""), true},
        Identificacao{"nomeVazio", textoIdioma("", "c"), false},
        Identificacao{"nomeSoDeBrancos", textoIdioma("   ", "c"), false},
        Identificacao{"semNome", "[EspecificacaoIdioma]\ncodAplicacao=Tactus1.0\n", false},
        Identificacao{"semSecao", "nomeIdioma=Caso\ncodAplicacao=Tactus1.0\n", false},
        Identificacao{"chavesEmOutraCaixa", "[especificacaoidioma]\nNOMEIDIOMA=Caso\ncodaplicacao=Tactus1.0\n", true},
        Identificacao{"binario", QByteArray("\x00\xFF\x13[Esp\x00\x01", 9), false},
        Identificacao{"grandeDemais", textoIdioma("Caso", "c") + QByteArray(Idioma::tamanhoMaximoTexto, ' '), false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Gerenciador, chaveEmOutraCaixaListadaMasConsultaExata)
{
    // The key is written in small letters. That is enough for the scan to identify the language,
    // but getTexto compares keys exactly and finds only the spelling used in the file.
    escrever(QStringLiteral("caso"), "[EspecificacaoIdioma]\nnomeidioma=Caso\ncodAplicacao=Tactus1.0\n");
    auto* gerenciador = GerenciadorIdiomas::getInstancia();
    ASSERT_NE(gerenciador->carregarIdioma(QStringLiteral("caso")), nullptr);
    EXPECT_EQ(gerenciador->getTexto(QStringLiteral("EspecificacaoIdioma"), QStringLiteral("nomeIdioma")), "");
    EXPECT_EQ(gerenciador->getTexto(QStringLiteral("EspecificacaoIdioma"), QStringLiteral("nomeidioma")),
              QStringLiteral("Caso"));
}

TEST_F(Gerenciador, nomesIguaisValeOPrimeiroDaVarredura)
{
    // Written first, but it comes second in the scan, which goes by file name. Loading by name
    // takes the first match, while the list still shows both.
    escrever(QStringLiteral("b"), textoIdioma("Igual", "segundo"));
    escrever(QStringLiteral("a"), textoIdioma("Igual", "primeiro"));
    EXPECT_NE(GerenciadorIdiomas::getInstancia()->carregarIdioma(QStringLiteral("igual")), nullptr);
    EXPECT_EQ(texto(), QStringLiteral("primeiro"));
    EXPECT_EQ(listados(), (QStringList{"Igual", "Igual"}));
}

TEST_F(Gerenciador, pastaVaziaPedeTerminoSemIdioma)
{
    auto* gerenciador = GerenciadorIdiomas::getInstancia();
    // The box comes from creating the manager, before any language is asked for.
    EXPECT_EQ(caixa.mensagens, mensagens({semArquivos}));
    EXPECT_TRUE(Aplicacao::terminando());
    // The start-up selection still runs, but the pending shutdown closes its
    // boxes and the dialog at once.
    EXPECT_EQ(gerenciador->carregarIdioma(QStringLiteral("English")), nullptr);
    EXPECT_EQ(caixa.mensagens, mensagens({semArquivos}));
    // Without an active language a text is empty and a picture null; neither call shows a box or
    // fails.
    EXPECT_EQ(gerenciador->getTexto(QStringLiteral("geral"), QStringLiteral("nomeAplicacao")), "");
    EXPECT_EQ(gerenciador->getImagem(QStringLiteral("fmPrincipal"), QStringLiteral("imgFundo")), nullptr);
}

// Two languages are installed and the configured one, Klingon, is neither. Loading it shows the
// not-found box and then the language list, which each test answers in its own way.
class IdiomaAusente : public Gerenciador {
protected:
    void SetUp() override
    {
        escrever(QStringLiteral("English"), textoIdioma("English", "Metronome"));
        escrever(QStringLiteral("Portugues"), textoIdioma("Portugu\xEAs", "Metr\xF4nomo"));
    }

    Idioma* carregarRespondendo(const std::function<void(const ControlesListaIdiomas&)>& acao)
    {
        // Set up before the load, because carregarIdioma opens the list itself and returns only
        // after the answer.
        responder(acao);
        return GerenciadorIdiomas::getInstancia()->carregarIdioma(QStringLiteral("Klingon"));
    }
};

TEST_F(IdiomaAusente, okNoDialogoAtivaOEscolhido)
{
    Idioma* idioma = carregarRespondendo([](const ControlesListaIdiomas& c) {
        // Rows follow the scan, English and then Portugues, so row 1 is the second file.
        c.lista->setCurrentRow(1);
        c.ok->click();
    });
    ASSERT_NE(idioma, nullptr);
    EXPECT_EQ(itens, (QStringList{"English", QStringLiteral("Português")}));
    EXPECT_EQ(texto(), QStringLiteral("Metrônomo"));
    EXPECT_EQ(caixa.mensagens, mensagens({naoEncontrado}));
    EXPECT_FALSE(Aplicacao::terminando());
}

TEST_F(IdiomaAusente, cancelarPedeTermino)
{
    Idioma* idioma = carregarRespondendo([](const ControlesListaIdiomas& c) {
        // A row is selected on purpose: cancelling must win over the selection and leave no
        // language active.
        c.lista->setCurrentRow(0);
        c.cancelar->click();
    });
    EXPECT_EQ(idioma, nullptr);
    EXPECT_EQ(caixa.mensagens, mensagens({naoEncontrado, semIdioma}));
    EXPECT_TRUE(Aplicacao::terminando());
    EXPECT_EQ(texto(), "");
}

TEST_F(IdiomaAusente, okSemSelecaoEhCancelar)
{
    // OK with no row selected has nothing to activate, so it ends like a cancel: the second box, a
    // null result and a request to end.
    Idioma* idioma = carregarRespondendo([](const ControlesListaIdiomas& c) { c.ok->click(); });
    EXPECT_EQ(idioma, nullptr);
    EXPECT_EQ(caixa.mensagens, mensagens({naoEncontrado, semIdioma}));
    EXPECT_TRUE(Aplicacao::terminando());
}

TEST_F(Gerenciador, dialogoMostraOIdiomaAtivoSelecionado)
{
    escrever(QStringLiteral("a"), textoIdioma("A", "a"));
    escrever(QStringLiteral("b"), textoIdioma("B", "b"));
    // The index is the place in the scan, counted from 0, and also the row that the list then
    // opens on.
    GerenciadorIdiomas::getInstancia()->ativarIdioma(1);
    EXPECT_EQ(listados(), (QStringList{"A", "B"}));
    EXPECT_EQ(selecionadoAoAbrir, 1);
    EXPECT_EQ(texto(), QStringLiteral("b"));
}

TEST_F(Gerenciador, ativarOIdiomaAtivoNaoRelerNemAvisarDeNovo)
{
    // The entry gives the picture's start and length in a.dat, a file this test never writes, so
    // the picture can't be read and one box is shown.
    escrever(QStringLiteral("a"), textoIdioma("A", "a") + "[fmPrincipal]\r\nimgFundo=0,5\r\n");
    escrever(QStringLiteral("b"), textoIdioma("B", "b"));
    auto* gerenciador = GerenciadorIdiomas::getInstancia();
    Idioma* ativo = gerenciador->ativarIdioma(0);
    ASSERT_NE(ativo, nullptr);
    EXPECT_EQ(gerenciador->getImagem(QStringLiteral("fmPrincipal"), QStringLiteral("imgFundo")), nullptr);
    // With the file gone a second reading would throw, so getting the same pointer below shows
    // that the active language was kept and not loaded again.
    QFile::remove(pasta.caminho(QStringLiteral("a.idm")));
    EXPECT_EQ(gerenciador->ativarIdioma(0), ativo);
    EXPECT_EQ(gerenciador->getImagem(QStringLiteral("fmPrincipal"), QStringLiteral("imgFundo")), nullptr);
    // Two failed picture requests with an activation between them, yet one box: activating the
    // active language again must not bring the warning back.
    EXPECT_EQ(caixa.mensagens.size(), 1);
}

TEST_F(Gerenciador, indiceForaDaListaNaoMudaNada)
{
    escrever(QStringLiteral("a"), textoIdioma("A", "a"));
    auto* gerenciador = GerenciadorIdiomas::getInstancia();
    Idioma* ativo = gerenciador->ativarIdioma(0);
    // With one language in the scan the only valid index is 0, so 1 is just past the end and -2
    // lies before the start. Both are refused without touching the active language.
    EXPECT_EQ(gerenciador->ativarIdioma(1), nullptr);
    EXPECT_EQ(gerenciador->ativarIdioma(-2), nullptr);
    EXPECT_EQ(gerenciador->ativarIdioma(0), ativo);
    EXPECT_EQ(texto(), QStringLiteral("a"));
}

TEST_F(Gerenciador, arquivoApagadoDepoisDaVarreduraMantemOAtivo)
{
    escrever(QStringLiteral("a"), textoIdioma("A", "a"));
    escrever(QStringLiteral("b"), textoIdioma("B", "b"));
    auto* gerenciador = GerenciadorIdiomas::getInstancia();
    gerenciador->ativarIdioma(0);
    QFile::remove(pasta.caminho(QStringLiteral("b.idm")));
    // The scan still lists b, so the missing file is noticed only when it is read. The error
    // reaches the caller by index and by name alike, and a stays active.
    EXPECT_THROW(gerenciador->ativarIdioma(1), ErroArquivo);
    EXPECT_THROW(gerenciador->carregarIdioma(QStringLiteral("B")), ErroArquivo);
    EXPECT_EQ(texto(), QStringLiteral("a"));
}

TEST_F(Gerenciador, imagemDoIdiomaAtivo)
{
    const QByteArray jpeg = jpegDeTeste(40, 20);
    // The picture is all there is in a.dat, so it starts at 0 and its length is the size of the
    // JPEG.
    escrever(QStringLiteral("a"),
             textoIdioma("A", "a") + "[fmPrincipal]\r\nimgFundo=0," + QByteArray::number(jpeg.size()) + "\r\n");
    pasta.escrever(QStringLiteral("a.dat"), jpeg);
    auto* gerenciador = GerenciadorIdiomas::getInstancia();
    // The scan alone makes no language active, so there is no picture to find until carregarIdioma
    // has run.
    EXPECT_EQ(gerenciador->getImagem(QStringLiteral("fmPrincipal"), QStringLiteral("imgFundo")), nullptr);
    gerenciador->carregarIdioma(QStringLiteral("A"));
    // The caller owns the picture that getImagem returns, so it goes straight into a unique_ptr.
    const std::unique_ptr<QImage> imagem(
        gerenciador->getImagem(QStringLiteral("fmPrincipal"), QStringLiteral("imgFundo")));
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->size(), QSize(40, 20));
}

// The banner update thread reads texts while the window thread does too.
TEST_F(Gerenciador, textosDeOutraThread)
{
    escrever(QStringLiteral("a"), textoIdioma("A", "Metronome"));
    auto* gerenciador = GerenciadorIdiomas::getInstancia();
    gerenciador->carregarIdioma(QStringLiteral("A"));
    // Written by the other thread alone and read here after join, so it needs no lock.
    int diferentes = 0;
    std::thread outra([&] {
        for (int i = 0; i < 20000; ++i)
            diferentes += texto() != QStringLiteral("Metronome");
    });
    // Runs while the other thread is reading too, so that the calls to getTexto overlap.
    for (int i = 0; i < 20000; ++i)
        EXPECT_EQ(texto(), QStringLiteral("Metronome"));
    // Must come before diferentes is read, and before outra is destroyed: destroying a thread that
    // was not joined ends the program.
    outra.join();
    EXPECT_EQ(diferentes, 0);
}

}  // namespace
