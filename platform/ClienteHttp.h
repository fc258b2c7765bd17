// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <stdexcept>

// Raised for every failed request: no connection, a transfer error, or a
// status outside 2xx.
class ErroHttp : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The HTTP client of the banner update, on libcurl: HTTP/1.1, a new
// connection for every request, closed afterwards, 60 s to connect, no read
// time-out, redirects not followed, only http and https addresses, server
// certificates verified. Without a proxy set it goes direct, whatever the
// environment says.
class ClienteHttp {
public:
    // arquivoCA: certificates to trust instead of the system's (empty: the system's).
    explicit ClienteHttp(const QString& arquivoCA = {});

    // Every later request goes through this HTTP proxy; an empty host means direct.
    void definirProxy(const QString& host, int porta);

    // POSTs an application/x-www-form-urlencoded body and returns the response body.
    QByteArray postarFormulario(const QString& url, const QByteArray& formulario);

    // GETs url and writes the response body into destino as it arrives.
    void baixar(const QString& url, QIODevice& destino);

private:
    struct Pedido;
    void executar(Pedido& pedido);

    QByteArray arquivoCA;
    QByteArray hostProxy;
    int portaProxy = -1;
};
