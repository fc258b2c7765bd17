// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/MemoriaPico.h"
#include "banners/ErroComunicacaoException.h"
#include "banners/GerenciadorComunicacao.h"
#include "platform/ConfiguracoesInternet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray cabecalho = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings]\r\n";

std::optional<ChaveRegistro> lerReg(const QByteArray& conteudo)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("internet.reg"));
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
    arquivo.close();
    return configuracoesInternet::lerArquivoReg(caminho);
}

struct CasoProxy {
    const char* nome;
    const char* valores;  // value lines of the Internet Settings key
    bool usaProxy;
    const char* hostProxy;
    int portaProxy;
};

void PrintTo(const CasoProxy& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class InterpretacaoProxy : public ::testing::TestWithParam<CasoProxy> {};

TEST_P(InterpretacaoProxy, daOProxyEsperado)
{
    const CasoProxy& caso = GetParam();
    const ConfiguracaoProxy proxy = GerenciadorComunicacao::lerConfiguracaoProxy(lerReg(cabecalho + caso.valores));
    EXPECT_EQ(proxy.usaProxy, caso.usaProxy);
    EXPECT_EQ(proxy.hostProxy, QString::fromUtf8(caso.hostProxy));
    EXPECT_EQ(proxy.portaProxy, caso.portaProxy);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, InterpretacaoProxy,
    ::testing::Values(
        CasoProxy{"textoEnabled", "\"ProxyEnable\"=\"Enabled\"\r\n\"ProxyServer\"=\"myproxy:81\"", true, "myproxy", 81},
        CasoProxy{"textoOn", "\"ProxyEnable\"=\"on\"\r\n\"ProxyServer\"=\"myproxy:81\"", false, "", -1},
        CasoProxy{"textoYesMaiusculo", "\"ProxyEnable\"=\"YES\"\r\n\"ProxyServer\"=\"myproxy:81\"", true, "myproxy", 81},
        CasoProxy{"textoT", "\"ProxyEnable\"=\"t\"\r\n\"ProxyServer\"=\"myproxy:81\"", true, "myproxy", 81},
        CasoProxy{"textoUm", "\"ProxyEnable\"=\"1\"\r\n\"ProxyServer\"=\"myproxy:81\"", true, "myproxy", 81},
        CasoProxy{"textoZero", "\"ProxyEnable\"=\"0\"\r\n\"ProxyServer\"=\"myproxy:81\"", false, "", -1},
        CasoProxy{"textoNo", "\"ProxyEnable\"=\"no\"\r\n\"ProxyServer\"=\"myproxy:81\"", false, "", -1},
        CasoProxy{"textoVazio", "\"ProxyEnable\"=\"\"\r\n\"ProxyServer\"=\"myproxy:81\"", false, "", -1},
        // Two listed words with their space are found inside the list as well.
        CasoProxy{"textoTrueT", "\"ProxyEnable\"=\"true t\"\r\n\"ProxyServer\"=\"myproxy:81\"", true, "myproxy", 81},
        CasoProxy{"textoExpansivel", "\"ProxyEnable\"=hex(2):31,00,00,00\r\n\"ProxyServer\"=\"myproxy:81\"", true,
                  "myproxy", 81},
        CasoProxy{"dwordZero", "\"ProxyEnable\"=dword:00000000\r\n\"ProxyServer\"=\"myproxy:81\"", false, "", -1},
        CasoProxy{"dwordUm", "\"ProxyEnable\"=dword:00000001\r\n\"ProxyServer\"=\"myproxy:81\"", true, "myproxy", 81},
        CasoProxy{"dwordNegativo", "\"ProxyEnable\"=dword:ffffffff\r\n\"ProxyServer\"=\"myproxy:81\"", false, "", -1},
        CasoProxy{"binarioUm", "\"ProxyEnable\"=hex:01,00,00,00\r\n\"ProxyServer\"=\"myproxy:81\"", true, "myproxy", 81},
        CasoProxy{"binarioZero", "\"ProxyEnable\"=hex:00,01\r\n\"ProxyServer\"=\"myproxy:81\"", false, "", -1},
        // A binary value without a byte to read leaves the proxy on.
        CasoProxy{"binarioVazio", "\"ProxyEnable\"=hex:\r\n\"ProxyServer\"=\"myproxy:81\"", true, "myproxy", 81},
        CasoProxy{"outroTipo", "\"ProxyEnable\"=hex(7):31,00,00,00,00,00\r\n\"ProxyServer\"=\"myproxy:81\"", false, "",
                  -1},
        CasoProxy{"semProxyEnable", "\"ProxyServer\"=\"myproxy:81\"", false, "", -1},
        CasoProxy{"nomesSemCaixa", "\"proxyenable\"=dword:00000001\r\n\"PROXYSERVER\"=\"myproxy:81\"", true, "myproxy",
                  81},
        CasoProxy{"hostSemPorta", "\"ProxyEnable\"=dword:00000001\r\n\"ProxyServer\"=\"myproxy\"", false, "", -1},
        CasoProxy{"listaPorProtocolo",
                  "\"ProxyEnable\"=dword:00000001\r\n\"ProxyServer\"=\"http=proxy:80;https=proxy:443\"", false,
                  "http=proxy", -1},
        CasoProxy{"servidorVazio", "\"ProxyEnable\"=dword:00000001\r\n\"ProxyServer\"=\"\"", true, "", -1},
        CasoProxy{"semServidor", "\"ProxyEnable\"=dword:00000001", false, "", -1},
        CasoProxy{"servidorNaoTexto", "\"ProxyEnable\"=dword:00000001\r\n\"ProxyServer\"=dword:00000051", false, "",
                  -1},
        CasoProxy{"portaVazia", "\"ProxyEnable\"=dword:00000001\r\n\"ProxyServer\"=\"myproxy:\"", false, "myproxy",
                  -1},
        CasoProxy{"portaGrandeDemais", "\"ProxyEnable\"=dword:00000001\r\n\"ProxyServer\"=\"myproxy:99999999999\"",
                  false, "myproxy", -1},
        CasoProxy{"valorMalformadoIgnorado", "\"ProxyEnable\"=dword:xyz\r\n\"ProxyServer\"=\"myproxy:81\"", false, "",
                  -1}),
    [](const ::testing::TestParamInfo<CasoProxy>& info) { return std::string(info.param.nome); });

TEST(ArquivoReg, semAChaveNaoAbreEConstrucaoFalha)
{
    const auto chave = lerReg("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Outro]\r\n"
                              "\"ProxyEnable\"=dword:00000001\r\n");
    EXPECT_FALSE(chave.has_value());
    EXPECT_THROW(GerenciadorComunicacao comunicacao(chave), ErroComunicacaoException);
    EXPECT_FALSE(configuracoesInternet::lerArquivoReg(QStringLiteral("/nonexistent/internet.reg")).has_value());
}

TEST(ArquivoReg, utf16ComContinuacaoEChaveEmOutraCaixa)
{
    const QString texto = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[hkey_current_user\\software\\microsoft\\windows\\currentversion\\internet settings]\r\n"
        "; comment\r\n"
        "\"ProxyEnable\"=hex:01,\\\r\n  00,00,00\r\n"
        "\"ProxyServer\"=\"proxy.example:3128\"\r\n"
        "[HKEY_CURRENT_USER\\Software\\Outro]\r\n"
        "\"ProxyServer\"=\"errado:1\"\r\n");
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
    const auto chave = lerReg(bytes);
    ASSERT_TRUE(chave.has_value());
    EXPECT_EQ(chave->lerBinario(QStringLiteral("ProxyEnable"), 4), QByteArray("\x01\x00\x00\x00", 4));
    const ConfiguracaoProxy proxy = GerenciadorComunicacao::lerConfiguracaoProxy(chave);
    EXPECT_TRUE(proxy.usaProxy);
    EXPECT_EQ(proxy.hostProxy, QStringLiteral("proxy.example"));
    EXPECT_EQ(proxy.portaProxy, 3128);
}

// A huge file is not the settings file: the key cannot be opened, and the file
// is not read into memory.
TEST(ArquivoReg, arquivoEnormeNaoAbreEmMemoriaLimitada)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("internet.reg"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(cabecalho + "\"ProxyEnable\"=dword:00000001\r\n");
    ASSERT_TRUE(arquivo.resize(qint64(200) * 1024 * 1024));
    arquivo.close();
    const std::int64_t antes = picoMemoria();
    EXPECT_FALSE(configuracoesInternet::lerArquivoReg(caminho).has_value());
    EXPECT_LT(picoMemoria() - antes, 8 * 1024 * 1024);
}

TEST(ArquivoReg, textoComEscapes)
{
    const auto chave = lerReg(cabecalho + "\"ProxyServer\"=\"a\\\\b\\\"c\"\r\n");
    ASSERT_TRUE(chave.has_value());
    EXPECT_EQ(chave->lerTexto(QStringLiteral("ProxyServer")), QStringLiteral("a\\b\"c"));
}

TEST(HttpProxy, daHostEPortaSemCredenciais)
{
    const ConfiguracaoProxy proxy = GerenciadorComunicacao::lerConfiguracaoProxy(
        configuracoesInternet::deHttpProxy(QStringLiteral("http://user:secret@proxy.example:3128/")));
    EXPECT_TRUE(proxy.usaProxy);
    EXPECT_EQ(proxy.hostProxy, QStringLiteral("proxy.example"));
    EXPECT_EQ(proxy.portaProxy, 3128);
}

TEST(HttpProxy, vazioOuSemPortaNaoUsaProxy)
{
    for (const QString& texto : {QString(), QStringLiteral("http://proxy.example/")}) {
        const ConfiguracaoProxy proxy =
            GerenciadorComunicacao::lerConfiguracaoProxy(configuracoesInternet::deHttpProxy(texto));
        EXPECT_FALSE(proxy.usaProxy) << texto.toStdString();
    }
}

}  // namespace
