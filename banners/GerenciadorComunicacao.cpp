// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/GerenciadorComunicacao.h"

#include "banners/ErroComunicacaoException.h"
#include "banners/NomesBanner.h"
#include "i18n/GerenciadorIdiomas.h"
#include "platform/ConfiguracoesInternet.h"
#include "platform/ErroArquivo.h"

#include <QFile>
#include <QTemporaryFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

// application/x-www-form-urlencoded: letters, digits and "*-._" as they are,
// the space as "+", every other UTF-8 byte as %XX.
QByteArray codificarFormulario(const QString& texto)
{
    QByteArray codificado;
    for (const char byte : texto.toUtf8()) {
        // Made unsigned first, as bytes above 0x7F are negative where char is signed. "é" is the
        // bytes C3 A9 and comes out as %C3%A9; a newline is 0x0A and needs the padding to become
        // %0A, not %A.
        const auto c = static_cast<unsigned char>(byte);
        const bool alfanumerico = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alfanumerico || c == '*' || c == '-' || c == '.' || c == '_')
            codificado += char(c);
        else if (c == ' ')
            codificado += '+';
        else
            codificado += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return codificado;
}

}  // namespace

// Built on first use and kept for the rest of the run. When the constructor throws, instancia is
// still null, so the next call tries again.
GerenciadorComunicacao* GerenciadorComunicacao::getInstancia()
{
    static GerenciadorComunicacao* instancia = nullptr;
    if (!instancia)
        instancia = new GerenciadorComunicacao(configuracoesInternet::doUsuario());
    return instancia;
}

// Remembers the proxy settings without giving them to cliente; that waits until a request has
// failed and prepararTentativaProxy is called. Throws ErroComunicacaoException when there is no
// registry key to read.
GerenciadorComunicacao::GerenciadorComunicacao(const std::optional<ChaveRegistro>& configuracoesInternet,
                                               const QString& arquivoCA)
    : cliente(arquivoCA)
{
    const ConfiguracaoProxy proxy = lerConfiguracaoProxy(configuracoesInternet);
    usaProxy = proxy.usaProxy;
    hostProxy = proxy.hostProxy;
    portaProxy = proxy.portaProxy;
}

ConfiguracaoProxy GerenciadorComunicacao::lerConfiguracaoProxy(
    const std::optional<ChaveRegistro>& configuracoesInternet)
{
    if (!configuracoesInternet)
        throw ErroComunicacaoException();
    const ChaveRegistro& chave = *configuracoesInternet;
    ConfiguracaoProxy proxy;

    const QString habilitado = QStringLiteral("ProxyEnable");
    try {
        switch (chave.tipo(habilitado).value_or(TipoValorRegistro::outro)) {
        case TipoValorRegistro::texto:
        case TipoValorRegistro::textoExpansivel:
            // Padding both sides with spaces matches whole words: "T" becomes " t " and is found,
            // while "ye" is not.
            proxy.usaProxy = QStringLiteral(" yes true t enabled 1 ")
                                 .contains(QLatin1Char(' ') + chave.lerTexto(habilitado).toLower() + QLatin1Char(' '));
            break;
        case TipoValorRegistro::dword:
            proxy.usaProxy = chave.lerInteiro(habilitado) > 0;
            break;
        case TipoValorRegistro::binario:
            // Set before the read, so that a value that cannot be read still counts as enabled;
            // otherwise its first byte decides.
            proxy.usaProxy = true;
            proxy.usaProxy = chave.lerBinario(habilitado, 1).at(0) != 0;
            break;
        case TipoValorRegistro::outro:
            break;
        }
    } catch (const ErroRegistro&) {
        // An unreadable value leaves the setting as far as it got.
    }
    if (!proxy.usaProxy)
        return proxy;

    QString servidor;
    try {
        servidor = chave.lerTexto(QStringLiteral("ProxyServer"));
    } catch (const ErroRegistro&) {
        proxy.usaProxy = false;
        return proxy;
    }
    if (servidor.isEmpty())
        return proxy;
    // Splits at the first colon: "proxy:8080" gives the host "proxy" and the port 8080. Without a
    // colon, or with a port that fails the checks below, the proxy is switched off.
    const qsizetype doisPontos = servidor.indexOf(QLatin1Char(':'));
    if (doisPontos < 0) {
        proxy.usaProxy = false;
        return proxy;
    }
    proxy.hostProxy = servidor.left(doisPontos);
    // toInt alone would also accept spaces around the number; the pattern rules these out, and
    // cabe rules out a number too big for an int.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const QString textoPorta = servidor.mid(doisPontos + 1);
    bool cabe = false;
    const int porta = textoPorta.toInt(&cabe, 10);
    if (decimal.match(textoPorta).hasMatch() && cabe)
        proxy.portaProxy = porta;
    else
        proxy.usaProxy = false;
    return proxy;
}

// Allows one retry through the proxy: podeTentarProxy is cleared here, so a failure inside the
// retry gets false and stops the recursion. The callers set it again after their repeated call
// returns.
bool GerenciadorComunicacao::prepararTentativaProxy()
{
    if (!usaProxy || !podeTentarProxy)
        return false;
    podeTentarProxy = false;
    // From here on the client keeps the proxy for every request.
    cliente.definirProxy(hostProxy, portaProxy);
    return true;
}

// Lets ErroHttp through, because getListaBanners decides whether to try again.
std::vector<QString> GerenciadorComunicacao::pedirLista()
{
    GerenciadorIdiomas* idiomas = GerenciadorIdiomas::getInstancia();
    const QString idProduto = idiomas->getTexto(QStringLiteral("parametros"), QStringLiteral("idProduto"));
    const QString url =
        idiomas->getTexto(QStringLiteral("parametrosBannersServidor"), QStringLiteral("urlListaBanners"));
    const QByteArray corpo = cliente.postarFormulario(url, "idProduto=" + codificarFormulario(idProduto));
    return nomesBanner::separarLista(QString::fromUtf8(corpo));
}

std::vector<QString> GerenciadorComunicacao::getListaBanners()
{
    try {
        return pedirLista();
    } catch (const ErroHttp&) {
    } catch (const ErroComunicacaoException&) {
    }
    // The retry calls this same method once more. If that fails too, prepararTentativaProxy
    // refuses and the exception leaves both calls.
    if (!prepararTentativaProxy())
        throw ErroComunicacaoException();
    std::vector<QString> lista = getListaBanners();
    podeTentarProxy = true;
    return lista;
}

void GerenciadorComunicacao::baixarArquivo(const QString& url, const QString& pasta)
{
    // The file name is the fixed-length tail of the url. An unfit one ends the download quietly,
    // before anything is created. pasta has to end in a separator, as names are appended to it
    // directly.
    const QString nome = url.right(nomesBanner::tamanhoNome);
    if (!nomesBanner::nomeArquivoSeguro(nome))
        return;

    // A file of its own for each download, so two copies of the program updating
    // one folder never write into the same file; created exclusively, so a link
    // left in the folder cannot redirect the write. It goes however the download ends.
    QTemporaryFile temporario(pasta + QStringLiteral("temp-XXXXXX.dat"));
    // A local file that cannot be opened is thrown as an error, while a failed transfer just
    // returns without a banner.
    if (!temporario.open())
        throw ErroArquivo(temporario.fileTemplate() + QStringLiteral(": ") + temporario.errorString());
    bool falhou = false;
    try {
        cliente.baixar(url, temporario);
    } catch (const ErroHttp&) {
        falhou = true;
    }
    temporario.close();
    if (falhou) {
        if (prepararTentativaProxy()) {
            baixarArquivo(url, pasta);
            podeTentarProxy = true;
        }
        return;
    }
    // An empty body is no banner; the rename fails when the name is taken.
    if (temporario.size() > 0 && QFile::rename(temporario.fileName(), pasta + nome))
        temporario.setAutoRemove(false);
}
