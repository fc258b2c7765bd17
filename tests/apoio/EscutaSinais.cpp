// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/EscutaSinais.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

EscutaSinais::EscutaSinais(const QString& endereco, const QString& caminho, const QString& interface,
                           const QString& nome)
{
    static int conexoes = 0;
    nomeConexao = QStringLiteral("escuta-%1").arg(++conexoes);
    QDBusConnection conexao = QDBusConnection::connectToBus(endereco, nomeConexao);
    // The match rule goes out without a reply; a call answered after it means
    // the bus has taken it.
    escutando = conexao.isConnected()
        && conexao.connect(QString(), caminho, interface, nome, this, SLOT(receber(QDBusMessage)))
        && conexao.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value();
}

EscutaSinais::~EscutaSinais()
{
    QDBusConnection::disconnectFromBus(nomeConexao);
}

bool EscutaSinais::ativa() const
{
    return escutando;
}

const QList<QDBusMessage>& EscutaSinais::sinais() const
{
    return recebidos;
}

void EscutaSinais::receber(const QDBusMessage& sinal)
{
    recebidos.append(sinal);
}
