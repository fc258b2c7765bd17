// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/BarramentoSessao.h"

#include "apoio/EncerrarProcesso.h"

BarramentoSessao::BarramentoSessao()
{
    daemon.setStandardErrorFile(QProcess::nullDevice());
    // The daemon writes its address once it accepts connections.
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // On failure the address stays empty, which is how ativo() tells that there is no bus.
    if (!daemon.waitForStarted(5000))
        return;
    // Output may arrive in pieces, so this waits until a whole line is there; it gives up when 10
    // seconds bring nothing new or the daemon ends.
    while (!daemon.canReadLine() && daemon.waitForReadyRead(10000)) {
    }
    enderecoBarramento = QString::fromUtf8(daemon.readLine().trimmed());
}

BarramentoSessao::~BarramentoSessao()
{
    encerrarProcesso(daemon);
}

bool BarramentoSessao::ativo() const
{
    return !enderecoBarramento.isEmpty();
}

QString BarramentoSessao::endereco() const
{
    return enderecoBarramento;
}
