// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConfiguracoesInternet.h"

#include "platform/ArquivoLimitado.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

namespace configuracoesInternet {

namespace {

const QString chaveInternet =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

// A quoted text with the \\ and \" escapes, starting at texto[posicao] == '"'.
// Leaves posicao after the closing quote.
std::optional<QString> lerAspas(const QString& texto, qsizetype& posicao)
{
    QString resultado;
    for (++posicao; posicao < texto.size(); ++posicao) {
        const QChar c = texto[posicao];
        if (c == QLatin1Char('"')) {
            ++posicao;
            return resultado;
        }
        if (c == QLatin1Char('\\') && posicao + 1 < texto.size())
            ++posicao;
        resultado += texto[posicao];
    }
    return std::nullopt;
}

std::optional<QByteArray> lerBytesHex(const QString& lista)
{
    QByteArray bytes;
    if (lista.trimmed().isEmpty())
        return bytes;
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        bool ok = false;
        const QString digitos = parte.trimmed();
        const uint byte = digitos.toUInt(&ok, 16);
        if (!ok || digitos.size() > 2)
            return std::nullopt;
        bytes.append(char(byte));
    }
    return bytes;
}

TipoValorRegistro tipoDoCodigo(uint codigo)
{
    switch (codigo) {
    case 1: return TipoValorRegistro::texto;
    case 2: return TipoValorRegistro::textoExpansivel;
    case 3: return TipoValorRegistro::binario;
    case 4: return TipoValorRegistro::dword;
    default: return TipoValorRegistro::outro;
    }
}

std::optional<ValorRegistro> lerDados(const QString& dados)
{
    if (dados.startsWith(QLatin1Char('"'))) {
        qsizetype posicao = 0;
        const auto texto = lerAspas(dados, posicao);
        if (!texto || posicao != dados.size())
            return std::nullopt;
        return ChaveRegistro::texto(*texto);
    }
    static const QRegularExpression dword(QStringLiteral("^dword:([0-9a-fA-F]{1,8})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const auto achado = dword.match(dados); achado.hasMatch())
        return ChaveRegistro::dword(achado.captured(1).toUInt(nullptr, 16));
    static const QRegularExpression hex(QStringLiteral("^hex(?:\\(([0-9a-fA-F]{1,8})\\))?:(.*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto achado = hex.match(dados); achado.hasMatch()) {
        const auto bytes = lerBytesHex(achado.captured(2));
        if (!bytes)
            return std::nullopt;
        const TipoValorRegistro tipo = achado.hasCaptured(1) ? tipoDoCodigo(achado.captured(1).toUInt(nullptr, 16))
                                                             : TipoValorRegistro::binario;
        return ValorRegistro{tipo, *bytes};
    }
    return std::nullopt;
}

}  // namespace

QString caminhoArquivoUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/metronomo/internet.reg");
}

std::optional<ChaveRegistro> lerArquivoReg(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivoLimitado::abrir(arquivo))
        return std::nullopt;
    // regedit writes UTF-16LE with a byte-order mark, which the stream detects;
    // older exports are 8-bit, read as UTF-8.
    QTextStream texto(&arquivo);
    std::optional<ChaveRegistro> chave;
    bool naChave = false;
    // Takes one line with its "\" continuations joined; false once the key's
    // section is over, since nothing after it is needed.
    auto tratar = [&](const QString& linha) {
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            if (chave)
                return false;
            naChave = linha.mid(1, linha.size() - 2).trimmed().compare(chaveInternet, Qt::CaseInsensitive) == 0;
            if (naChave)
                chave.emplace();
            return true;
        }
        if (!naChave || !linha.startsWith(QLatin1Char('"')))
            return true;
        qsizetype posicao = 0;
        const auto nome = lerAspas(linha, posicao);
        if (!nome || posicao >= linha.size() || linha[posicao] != QLatin1Char('='))
            return true;
        if (const auto valor = lerDados(linha.mid(posicao + 1).trimmed()))
            chave->definir(*nome, *valor);
        return true;
    };
    QString fisica;
    QString logica;
    bool continua = false;
    while (texto.readLineInto(&fisica)) {
        // The stream ends lines at LF and CR LF; a lone CR ends one too.
        for (const QString& parte : fisica.split(QLatin1Char('\r'))) {
            QString linha = parte.trimmed();
            const bool proximaContinua = linha.endsWith(QLatin1Char('\\'));
            if (proximaContinua)
                linha.chop(1);
            if (continua) {
                logica += linha;
            } else {
                if (!tratar(logica))
                    return chave;
                logica = linha;
            }
            continua = proximaContinua;
        }
    }
    tratar(logica);
    return chave;
}

ChaveRegistro deHttpProxy(const QString& httpProxy)
{
    QString endereco = httpProxy.trimmed();
    if (const qsizetype esquema = endereco.indexOf(QStringLiteral("://")); esquema >= 0)
        endereco.remove(0, esquema + 3);
    if (const qsizetype caminho = endereco.indexOf(QLatin1Char('/')); caminho >= 0)
        endereco.truncate(caminho);
    // Credentials stay out: the settings hold only where the proxy is.
    endereco.remove(0, endereco.lastIndexOf(QLatin1Char('@')) + 1);

    ChaveRegistro chave;
    if (!endereco.isEmpty()) {
        chave.definir(QStringLiteral("ProxyEnable"), ChaveRegistro::dword(1));
        chave.definir(QStringLiteral("ProxyServer"), ChaveRegistro::texto(endereco));
    }
    return chave;
}

std::optional<ChaveRegistro> doUsuario()
{
    const QString arquivo = caminhoArquivoUsuario();
    if (QFileInfo::exists(arquivo))
        return lerArquivoReg(arquivo);
    return deHttpProxy(qEnvironmentVariable("http_proxy"));
}

}  // namespace configuracoesInternet
