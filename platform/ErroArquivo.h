// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

// The platform's file error: a file that cannot be opened, read or written.
// Thrown by value (it is not one of the system's own pointer-thrown exceptions);
// what() holds the message for the user in UTF-8.
class ErroArquivo : public std::runtime_error {
public:
    explicit ErroArquivo(const QString& mensagem);
    QString getMensagem() const;
};
