#include "banners/GerenciadorComunicacao.h"

#include "banners/ErroComunicacaoException.h"
#include "i18n/GerenciadorIdiomas.h"
#include "platform/ConfiguracoesInternet.h"
#include "platform/ErroArquivo.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr qsizetype tamanhoNomeBanner = 32;

// application/x-www-form-urlencoded: letters, digits and "*-._" as they are,
// the space as "+", every other UTF-8 byte as %XX.
QByteArray codificarFormulario(const QString& texto)
{
    QByteArray codificado;
    for (const char byte : texto.toUtf8()) {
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

// One address per line; the empty lines before the first and after the last
// address go, those between them stay. No address at all is a failed request.
std::vector<QString> separarLista(const QString& corpo)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    const QStringList linhas = corpo.split(quebra);
    auto inicio = std::find_if(linhas.cbegin(), linhas.cend(), [](const QString& l) { return !l.isEmpty(); });
    if (inicio == linhas.cend())
        throw ErroComunicacaoException();
    auto fim = std::find_if(linhas.crbegin(), linhas.crend(), [](const QString& l) { return !l.isEmpty(); }).base();
    return {inicio, fim};
}

// The name comes from the server: it must name a file inside the folder.
bool nomeArquivoSeguro(const QString& nome)
{
    return !nome.isEmpty() && !nome.startsWith(QLatin1Char('.')) && !nome.contains(QLatin1Char('/')) &&
           !nome.contains(QLatin1Char('\\')) && !nome.contains(QChar(0)) && !nome.contains(QStringLiteral(".."));
}

// Removes the temporary download file however its download ends.
class ArquivoTemporario {
public:
    explicit ArquivoTemporario(const QString& caminho) : caminho(caminho), arquivo(caminho) {}
    ~ArquivoTemporario() { QFile::remove(caminho); }
    const QString caminho;
    QFile arquivo;
};

}  // namespace

GerenciadorComunicacao* GerenciadorComunicacao::getInstancia()
{
    static GerenciadorComunicacao* instancia = nullptr;
    if (!instancia)
        instancia = new GerenciadorComunicacao(configuracoesInternet::doUsuario());
    return instancia;
}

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
            proxy.usaProxy = QStringLiteral(" yes true t enabled 1 ")
                                 .contains(QLatin1Char(' ') + chave.lerTexto(habilitado).toLower() + QLatin1Char(' '));
            break;
        case TipoValorRegistro::dword:
            proxy.usaProxy = chave.lerInteiro(habilitado) > 0;
            break;
        case TipoValorRegistro::binario:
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
    const qsizetype doisPontos = servidor.indexOf(QLatin1Char(':'));
    if (doisPontos < 0) {
        proxy.usaProxy = false;
        return proxy;
    }
    proxy.hostProxy = servidor.left(doisPontos);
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

bool GerenciadorComunicacao::prepararTentativaProxy()
{
    if (!usaProxy || !podeTentarProxy)
        return false;
    podeTentarProxy = false;
    // From here on the client keeps the proxy for every request.
    cliente.definirProxy(hostProxy, portaProxy);
    return true;
}

std::vector<QString> GerenciadorComunicacao::pedirLista()
{
    GerenciadorIdiomas* idiomas = GerenciadorIdiomas::getInstancia();
    const QString idProduto = idiomas->getTexto(QStringLiteral("parametros"), QStringLiteral("idProduto"));
    const QString url =
        idiomas->getTexto(QStringLiteral("parametrosBannersServidor"), QStringLiteral("urlListaBanners"));
    const QByteArray corpo = cliente.postarFormulario(url, "idProduto=" + codificarFormulario(idProduto));
    return separarLista(QString::fromUtf8(corpo));
}

std::vector<QString> GerenciadorComunicacao::getListaBanners()
{
    try {
        return pedirLista();
    } catch (const ErroHttp&) {
    } catch (const ErroComunicacaoException&) {
    }
    if (!prepararTentativaProxy())
        throw ErroComunicacaoException();
    std::vector<QString> lista = getListaBanners();
    podeTentarProxy = true;
    return lista;
}

void GerenciadorComunicacao::baixarArquivo(const QString& url, const QString& pasta)
{
    const QString nome = url.right(tamanhoNomeBanner);
    if (!nomeArquivoSeguro(nome))
        return;

    ArquivoTemporario temporario(pasta + QStringLiteral("temp.dat"));
    // A fresh file, so that a link left in its place cannot redirect the write.
    QFile::remove(temporario.caminho);
    if (!temporario.arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ErroArquivo(temporario.caminho + QStringLiteral(": ") + temporario.arquivo.errorString());
    bool falhou = false;
    try {
        cliente.baixar(url, temporario.arquivo);
    } catch (const ErroHttp&) {
        falhou = true;
    }
    temporario.arquivo.close();
    if (falhou) {
        if (prepararTentativaProxy()) {
            baixarArquivo(url, pasta);
            podeTentarProxy = true;
        }
        return;
    }
    // An empty body is no banner; the rename fails when the name is taken.
    if (temporario.arquivo.size() > 0)
        QFile::rename(temporario.caminho, pasta + nome);
}
