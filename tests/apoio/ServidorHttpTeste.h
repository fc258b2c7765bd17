// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <httplib.h>

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the test server saw of one request.
struct PedidoRecebido {
    std::string metodo;
    std::string caminho;
    std::string corpo;
    std::string tipoConteudo;
    bool viaProxy;  // tinyproxy marks what it forwards with a Via header
    int portaCliente;
};

// An HTTP (or HTTPS) server on 127.0.0.1 and a free port, answering every GET
// and POST with the test's handler and recording each request.
class ServidorHttpTeste {
public:
    using Tratador = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit ServidorHttpTeste(Tratador tratador);
    // HTTPS with the given PEM certificate and key.
    ServidorHttpTeste(Tratador tratador, const QString& certificado, const QString& chave);
    ~ServidorHttpTeste();

    // The server's address followed by caminho, e.g. http://127.0.0.1:40123/lista.
    QString url(const QString& caminho) const;
    std::vector<PedidoRecebido> pedidos() const;

private:
    void iniciar(Tratador tratador);

    std::unique_ptr<httplib::Server> servidor;
    std::thread linha;
    QString esquema;
    int porta = -1;
    mutable std::mutex trava;
    std::vector<PedidoRecebido> recebidos;
};
