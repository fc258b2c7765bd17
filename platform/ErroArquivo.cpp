// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErroArquivo.h"

ErroArquivo::ErroArquivo(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString())
{
}

QString ErroArquivo::getMensagem() const
{
    return QString::fromUtf8(what());
}
