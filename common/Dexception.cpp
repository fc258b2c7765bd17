// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Dexception.h"

// Builds the errors the program throws: a message plus a context list that starts with one
// "class::method" entry. The derived constructors pass those texts to the base. The message is
// converted to UTF-8 once, here, so that what() can return a pointer without converting anything
// inside a noexcept function.
DException::DException(const QString& mensagem, const QString& classe, const QString& metodo)
    : mensagem(mensagem), mensagemUtf8(mensagem.toUtf8())
{
    contexto.append(classe + QStringLiteral("::") + metodo);
}

DException::~DException() = default;

const char* DException::what() const noexcept
{
    return mensagemUtf8.constData();
}

QString DException::getMensagemCompleta() const
{
    // Message "M", class "A" and method "b" give "M", then "\n\r", then "A::b".
    QString completa = mensagem;
    for (const QString& entrada : contexto)
        completa += QStringLiteral("\n\r") + entrada;
    return completa;
}

QString DException::getMensagem() const
{
    return mensagem;
}

OutOfBoundsException::OutOfBoundsException(const QString& mensagem, int valor,
                                           const QString& classe, const QString& metodo)
    : DException(mensagem, classe, metodo), valor(valor)
{
}

OutOfBoundsException::~OutOfBoundsException() = default;

FatalException::FatalException(const QString& mensagem, const QString& classe,
                               const QString& metodo)
    : DException(mensagem, classe, metodo)
{
}

FatalException::~FatalException() = default;
