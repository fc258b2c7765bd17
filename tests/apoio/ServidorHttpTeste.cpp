// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/ServidorHttpTeste.h"

#include <chrono>
#include <gtest/gtest.h>

// Runs an httplib server on a thread of its own and records what it is asked before the test's
// handler answers. The constructors differ in server type and scheme and share iniciar. The
// server's threads fill recebidos and the test reads it through pedidos, both under trava.
ServidorHttpTeste::ServidorHttpTeste(Tratador tratador)
    : servidor(std::make_unique<httplib::Server>()), esquema(QStringLiteral("http"))
{
    iniciar(std::move(tratador));
}

ServidorHttpTeste::ServidorHttpTeste(Tratador tratador, const QString& certificado, const QString& chave)
    : servidor(std::make_unique<httplib::SSLServer>(certificado.toLocal8Bit().constData(),
                                                    chave.toLocal8Bit().constData())),
      esquema(QStringLiteral("https"))
{
    iniciar(std::move(tratador));
}

void ServidorHttpTeste::iniciar(Tratador tratador)
{
    const auto atender = [this, tratador](const httplib::Request& pedido, httplib::Response& resposta) {
        {
            // Released before tratador runs, so a handler may itself call pedidos without a
            // deadlock.
            const std::lock_guard guarda(trava);
            recebidos.push_back({pedido.method, pedido.path, pedido.body, pedido.get_header_value("Content-Type"),
                                 pedido.has_header("Via"), pedido.remote_port});
        }
        tratador(pedido, resposta);
    };
    servidor->Get(".*", atender);
    servidor->Post(".*", atender);
    // Bound before the thread starts, so url has the port as soon as the constructor returns.
    porta = servidor->bind_to_any_port("127.0.0.1");
    EXPECT_GT(porta, 0);
    linha = std::thread([this] { servidor->listen_after_bind(); });
    // stop acts on a running server, so this wait also lets the object be destroyed right after
    // construction.
    while (!servidor->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServidorHttpTeste::~ServidorHttpTeste()
{
    servidor->stop();
    // Destroying a thread that is still joinable would end the process; stop makes
    // listen_after_bind return.
    linha.join();
}

QString ServidorHttpTeste::url(const QString& caminho) const
{
    return esquema + QStringLiteral("://127.0.0.1:") + QString::number(porta) + caminho;
}

std::vector<PedidoRecebido> ServidorHttpTeste::pedidos() const
{
    const std::lock_guard guarda(trava);
    // The copy is made while the lock is held, so the caller's vector does not change with later
    // requests.
    return recebidos;
}
