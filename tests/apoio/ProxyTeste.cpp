// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/ProxyTeste.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

// Picks a free port, writes a tinyproxy configuration for it in a temporary folder, starts the
// proxy and probes the port until it accepts a connection. The destructor ends the process before
// the folder goes.
int portaLivre()
{
    // Port 0 has the system choose; the listener closes on return, which releases the port for the
    // caller.
    QTcpServer servidor;
    EXPECT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    return servidor.serverPort();
}

ProxyTeste::ProxyTeste() : portaProxy(portaLivre())
{
    const QString configuracao = pasta.filePath(QStringLiteral("tinyproxy.conf"));
    QFile arquivo(configuracao);
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\nMaxClients 20\n"
                                 "LogLevel Error\n")
                      .arg(portaProxy)
                      .toUtf8());
    // Puts the settings on disk before tinyproxy reads them.
    arquivo.close();
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -d tinyproxy stays in the foreground, so processo is the proxy itself and kill reaches
    // it.
    processo.start(QStringLiteral("tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), configuracao});
    EXPECT_TRUE(processo.waitForStarted()) << "tinyproxy is not installed";
    // Ready once it accepts connections.
    for (int tentativa = 0; tentativa < 500; ++tentativa) {
        QTcpSocket sonda;
        sonda.connectToHost(QHostAddress::LocalHost, quint16(portaProxy));
        if (sonda.waitForConnected(100))
            return;
        // Spaces out refused attempts: 500 pauses of 10 ms make about 5 s, plus whatever the
        // connection attempts take.
        QThread::msleep(10);
    }
    ADD_FAILURE() << "tinyproxy did not start on port " << portaProxy;
}

ProxyTeste::~ProxyTeste()
{
    processo.kill();
    processo.waitForFinished();
}
