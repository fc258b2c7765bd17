// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/MemoriaPico.h"
#include "apoio/PastaTemporaria.h"
#include "platform/PaginaCodigo.h"
#include "platform/PerfilIni.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Pins down how perfil::lerTextos reads INI files and how text converts to and from Windows-1252.
// Each Leitura is one file's content with the section and key to look up and the value expected;
// leValor writes it to a temporary folder and reads it back. The remaining tests cover what one
// lookup cannot show: missing files, several keys at once, oversized files and devices. In all of
// them a key that cannot be read yields the default passed with it.
struct Leitura {
    const char* nome;
    QByteArray conteudo;
    const char* secao;
    const char* chave;
    QByteArray esperado;
    // Without this, GoogleTest would print a failing case from its raw contents, and some hold a
    // megabyte.
    friend void PrintTo(const Leitura& caso, std::ostream* saida) { *saida << caso.nome; }
};

class Perfil : public ::testing::TestWithParam<Leitura> {};

TEST_P(Perfil, leValor)
{
    const Leitura& caso = GetParam();
    PastaTemporaria pasta;
    const QString arquivo = pasta.escrever(QStringLiteral("teste.ini"), caso.conteudo);
    // The default differs from every stored value, so a missing key ("padrao") is told apart from
    // a key with an empty value ("").
    EXPECT_EQ(perfil::lerTextos(arquivo, caso.secao, {{caso.chave, "padrao"}}).front(), caso.esperado);
}

// Blanks are trimmed before a matching pair of quotes is removed, so blanks inside quotes survive.
// Only the first section of a name is searched: a driver in a second [Geral] is not found. The
// size limit applies to the whole file: pertoDoLimite has 4 + 1048556 + 7 = 1048567 bytes, 9 under
// 1 MiB, and is read; alemDoLimite has 8 over and gives the default, though its key stands at the
// top.
INSTANTIATE_TEST_SUITE_P(
    Regras, Perfil,
    ::testing::Values(
        Leitura{"simples", "[geral]\r\ndriver=2\r\n", "geral", "driver", "2"},
        Leitura{"maiusculasNosNomes", "[GERAL]\nDRIVER=2\n", "geral", "driver", "2"},
        Leitura{"brancosEmVolta", "  [ geral ]  \n\t driver \t=\t 2 3 \t\n", "geral", "driver", "2 3"},
        Leitura{"aspasDuplas", "[geral]\nidioma=\" Português \"\n", "geral", "idioma", " Português "},
        Leitura{"aspasSimples", "[geral]\nidioma='English'\n", "geral", "idioma", "English"},
        Leitura{"aspasDesiguaisFicam", "[geral]\nidioma=\"English'\n", "geral", "idioma", "\"English'"},
        Leitura{"umaSoAspaFica", "[geral]\nidioma=\"\n", "geral", "idioma", "\""},
        Leitura{"comentario", "[geral]\n;driver=9\n  ; idioma=x\ndriver=1\n", "geral", "driver", "1"},
        Leitura{"comentarioNaoConta", "[geral]\n;driver=9\n", "geral", "driver", "padrao"},
        Leitura{"semChave", "[geral]\nidioma=English\n", "geral", "driver", "padrao"},
        Leitura{"semSecao", "[outra]\ndriver=3\n", "geral", "driver", "padrao"},
        Leitura{"chaveForaDeSecao", "driver=3\n[geral]\n", "geral", "driver", "padrao"},
        Leitura{"primeiraChaveVence", "[geral]\ndriver=1\nDriver=2\n", "geral", "driver", "1"},
        Leitura{"primeiraSecaoVence", "[geral]\nidioma=x\n[Geral]\ndriver=2\n", "geral", "driver", "padrao"},
        Leitura{"valorVazio", "[geral]\ndriver=\n", "geral", "driver", ""},
        Leitura{"igualNoValor", "[s]\nk=a=b\n", "s", "k", "a=b"},
        Leitura{"corteEm2047", "[s]\nk=" + QByteArray(3000, 'x') + "\n", "s", "k", QByteArray(2047, 'x')},
        Leitura{"finaisDeLinhaMisturados", "[a]\rk=1\n[s]\r\nk=2", "s", "k", "2"},
        Leitura{"pertoDoLimite", "[s]\n" + QByteArray(1024 * 1024 - 20, ';') + "\nk=fim\n", "s", "k", "fim"},
        Leitura{"alemDoLimite", "[s]\nk=1\n" + QByteArray(1024 * 1024, ';'), "s", "k", "padrao"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(PerfilArquivo, arquivoInexistenteDaOPadrao)
{
    PastaTemporaria pasta;
    EXPECT_EQ(perfil::lerTextos(pasta.caminho(QStringLiteral("nao.ini")), "geral", {{"driver", "-1"}}).front(), "-1");
}

TEST(PerfilArquivo, variasChavesNumaLeitura)
{
    PastaTemporaria pasta;
    const QString arquivo =
        pasta.escrever(QStringLiteral("teste.ini"), "[outra]\nidioma=x\n[GERAL]\nIdioma=Espanol\ndriver=4\n");
    // Values come back in the order asked for, not the file's. "outra" names a section here, not a
    // key, so it gets its default.
    const std::vector<QByteArray> esperados{"4", "Espanol", "nada"};
    EXPECT_EQ(perfil::lerTextos(arquivo, "geral", {{"driver", "-1"}, {"idioma", "English"}, {"outra", "nada"}}),
              esperados);
}

// A huge file is not read: the defaults come back at once and memory stays put.
TEST(PerfilArquivo, arquivoEnormeEmMemoriaLimitada)
{
    PastaTemporaria pasta;
    const QString arquivo = pasta.escrever(QStringLiteral("teste.ini"), "[geral]\r\ndriver=3\r\n");
    // The start of the file still holds a valid driver=3, so getting -1 shows that the size alone
    // rules it out.
    QFile(arquivo).resize(qint64(200) * 1024 * 1024);
    const std::int64_t antes = picoMemoria();
    EXPECT_EQ(perfil::lerTextos(arquivo, "geral", {{"driver", "-1"}}).front(), "-1");
    // Only growth since antes counts, and the bound is far below the file's 200 MiB.
    EXPECT_LT(picoMemoria() - antes, 8 * 1024 * 1024);
}

TEST(PerfilArquivo, dispositivoContaComoAusente)
{
    // This device never reaches an end, so reading it to the end would not return.
    EXPECT_EQ(perfil::lerTextos(QStringLiteral("/dev/zero"), "geral", {{"driver", "-1"}}).front(), "-1");
}

TEST(PaginaCodigo, idaEVolta)
{
    const char cru[] = "Portugu\xEAs \x80 \x93x\x94 \x81";
    // Leaves out the terminating null that sizeof counts.
    const QByteArray bytes(cru, sizeof cru - 1);
    const QString texto = textoDe1252(bytes);
    // Byte 81 has no character in Windows-1252; it maps to U+0081 so that the way back restores
    // it.
    EXPECT_EQ(texto, QString::fromUtf8("Português € “x” \u0081"));
    EXPECT_EQ(textoPara1252(texto), bytes);
    // A character outside the code page becomes a question mark, so only text that fits it
    // survives the round trip.
    EXPECT_EQ(textoPara1252(QStringLiteral("日")), QByteArray("?"));
}

}  // namespace
