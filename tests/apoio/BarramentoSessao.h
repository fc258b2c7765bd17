// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

// A D-Bus session bus of our own (dbus-daemon), so that what a test sends on
// it reaches nobody else's desktop.
class BarramentoSessao {
public:
    BarramentoSessao();
    ~BarramentoSessao();
    BarramentoSessao(const BarramentoSessao&) = delete;
    BarramentoSessao& operator=(const BarramentoSessao&) = delete;

    bool ativo() const;
    // The bus's address, as DBUS_SESSION_BUS_ADDRESS takes it.
    QString endereco() const;

private:
    QProcess daemon;
    QString enderecoBarramento;
};
