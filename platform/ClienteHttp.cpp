// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ClienteHttp.h"

#include <QBuffer>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

constexpr long tempoConexaoMs = 60000;

void iniciarCurl()
{
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct LiberarCurl {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct LiberarLista {
    void operator()(curl_slist* lista) const { curl_slist_free_all(lista); }
};

// A setting libcurl refuses (a proxy port out of range, say) fails the request.
template <typename Valor>
void opcao(CURL* curl, CURLoption qual, Valor valor)
{
    if (const CURLcode codigo = curl_easy_setopt(curl, qual, valor); codigo != CURLE_OK)
        throw ErroHttp(curl_easy_strerror(codigo));
}

bool statusAceito(long status)
{
    return status >= 200 && status <= 299;
}

struct Recepcao {
    CURL* curl;
    QIODevice& destino;
};

size_t receberCorpo(char* dados, size_t, size_t tamanho, void* contexto)
{
    auto* recepcao = static_cast<Recepcao*>(contexto);
    long status = 0;
    curl_easy_getinfo(recepcao->curl, CURLINFO_RESPONSE_CODE, &status);
    // The body of an error status is not the resource: stop before keeping any of it.
    if (!statusAceito(status))
        return 0;
    return recepcao->destino.write(dados, qint64(tamanho)) == qint64(tamanho) ? tamanho : 0;
}

}  // namespace

struct ClienteHttp::Pedido {
    QByteArray url;
    const QByteArray* formulario;  // POST when set, GET otherwise
    QIODevice& destino;
};

ClienteHttp::ClienteHttp(const QString& arquivoCA) : arquivoCA(arquivoCA.toLocal8Bit())
{
    iniciarCurl();
}

void ClienteHttp::definirProxy(const QString& host, int porta)
{
    hostProxy = host.toUtf8();
    portaProxy = porta;
}

QByteArray ClienteHttp::postarFormulario(const QString& url, const QByteArray& formulario)
{
    QByteArray corpo;
    QBuffer destino(&corpo);
    destino.open(QIODevice::WriteOnly);
    Pedido pedido{url.toUtf8(), &formulario, destino};
    executar(pedido);
    return corpo;
}

void ClienteHttp::baixar(const QString& url, QIODevice& destino)
{
    Pedido pedido{url.toUtf8(), nullptr, destino};
    executar(pedido);
}

void ClienteHttp::executar(Pedido& pedido)
{
    // A handle per request: no connection outlives its request.
    const std::unique_ptr<CURL, LiberarCurl> curl(curl_easy_init());
    if (!curl)
        throw ErroHttp("cannot create an HTTP handle");
    CURL* c = curl.get();
    char erro[CURL_ERROR_SIZE] = {};
    Recepcao recepcao{c, pedido.destino};

    opcao(c, CURLOPT_ERRORBUFFER, erro);
    opcao(c, CURLOPT_URL, pedido.url.constData());
    opcao(c, CURLOPT_PROTOCOLS_STR, "http,https");
    opcao(c, CURLOPT_NOSIGNAL, 1L);
    opcao(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    opcao(c, CURLOPT_CONNECTTIMEOUT_MS, tempoConexaoMs);
    opcao(c, CURLOPT_FORBID_REUSE, 1L);
    opcao(c, CURLOPT_FOLLOWLOCATION, 0L);
    opcao(c, CURLOPT_WRITEFUNCTION, receberCorpo);
    opcao(c, CURLOPT_WRITEDATA, &recepcao);
    if (!arquivoCA.isEmpty()) {
        opcao(c, CURLOPT_CAINFO, arquivoCA.constData());
        opcao(c, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    if (hostProxy.isEmpty()) {
        opcao(c, CURLOPT_PROXY, "");
    } else {
        opcao(c, CURLOPT_PROXY, hostProxy.constData());
        opcao(c, CURLOPT_PROXYPORT, long(portaProxy));
        opcao(c, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        opcao(c, CURLOPT_NOPROXY, "");
    }
    std::unique_ptr<curl_slist, LiberarLista> cabecalhos;
    if (pedido.formulario) {
        opcao(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(pedido.formulario->size()));
        opcao(c, CURLOPT_POSTFIELDS, pedido.formulario->constData());
        cabecalhos.reset(curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
        // The form goes out in one piece, without waiting for a 100 Continue.
        cabecalhos.reset(curl_slist_append(cabecalhos.release(), "Expect:"));
        opcao(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    }

    const CURLcode resultado = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (resultado == CURLE_OK && statusAceito(status))
        return;
    if (status != 0 && !statusAceito(status))
        throw ErroHttp("HTTP status " + std::to_string(status));
    throw ErroHttp(erro[0] ? erro : curl_easy_strerror(resultado));
}
