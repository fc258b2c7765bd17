// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>

// The system's own failures. Objects are created with new, thrown as pointers
// and owned by the handler that catches them.
class DException : public std::exception {
public:
    DException(const QString& mensagem, const QString& classe, const QString& metodo);
    ~DException() override;

    const char* what() const noexcept override;
    virtual QString getMensagemCompleta() const;
    QString getMensagem() const;

protected:
    QString mensagem;
    QStringList contexto;

private:
    QByteArray mensagemUtf8;  // keeps the buffer that what() points into alive
};

class OutOfBoundsException : public DException {
public:
    OutOfBoundsException(const QString& mensagem, int valor, const QString& classe,
                         const QString& metodo);
    ~OutOfBoundsException() override;

protected:
    int valor;
};

class FatalException : public DException {
public:
    FatalException(const QString& mensagem, const QString& classe, const QString& metodo);
    ~FatalException() override;
};
