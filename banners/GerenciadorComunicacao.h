// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ChaveRegistro.h"
#include "platform/ClienteHttp.h"

#include <QString>
#include <optional>
#include <vector>

// The proxy that the user's Internet settings name.
struct ConfiguracaoProxy {
    bool usaProxy = false;
    QString hostProxy;
    int portaProxy = -1;
};

// The banner server's client: fetches the list of banner addresses and
// downloads banner files. Every request goes direct first; when it fails and
// the user has a proxy, it is made once more through the proxy, which then
// serves every later request. Used from the banner update thread only.
class GerenciadorComunicacao {
public:
    // Built on first use from the user's Internet settings; when that throws,
    // the next call tries again.
    static GerenciadorComunicacao* getInstancia();

    // configuracoesInternet: the opened settings key, none when it cannot be
    // opened (ErroComunicacaoException). arquivoCA: certificates to trust
    // instead of the system's, empty for the system's.
    explicit GerenciadorComunicacao(const std::optional<ChaveRegistro>& configuracoesInternet,
                                    const QString& arquivoCA = {});

    // Reads ProxyEnable and ProxyServer of the key.
    static ConfiguracaoProxy lerConfiguracaoProxy(const std::optional<ChaveRegistro>& configuracoesInternet);

    // The banner addresses of the server's list, in its order. Throws
    // ErroComunicacaoException when no list could be fetched.
    std::vector<QString> getListaBanners();

    // Stores the file at url in pasta (ending with "/") under the last 32
    // characters of url. A failed download leaves no new file and no report;
    // only a temporary file that cannot be created raises an error.
    void baixarArquivo(const QString& url, const QString& pasta);

private:
    std::vector<QString> pedirLista();
    // Sets the proxy on the client for the one retry, when one is allowed.
    bool prepararTentativaProxy();

    bool usaProxy;
    QString hostProxy;
    int portaProxy;
    ClienteHttp cliente;
    bool podeTentarProxy = true;
};
