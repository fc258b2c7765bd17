// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/TelaVirtual.h"

#include "apoio/EncerrarProcesso.h"

TelaVirtual::TelaVirtual()
{
    xvfb.setStandardErrorFile(QProcess::nullDevice());
    // Xvfb picks a free display and writes its number once it accepts clients.
    // Without -noreset it resets whenever its last client leaves, and a client
    // connecting meanwhile is refused (4 in 200 quick reconnections here).
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                                        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000))
        return;
    while (!xvfb.canReadLine() && xvfb.waitForReadyRead(10000)) {
    }
    const QByteArray numero = xvfb.readLine().trimmed();
    if (!numero.isEmpty())
        exibicao = QStringLiteral(":") + QString::fromLatin1(numero);
}

TelaVirtual::~TelaVirtual()
{
    encerrarProcesso(xvfb);
}

bool TelaVirtual::ativa() const
{
    return !exibicao.isEmpty();
}

QString TelaVirtual::nome() const
{
    return exibicao;
}
