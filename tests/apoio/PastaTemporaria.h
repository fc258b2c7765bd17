// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder: the executable path points into it, so every file
// the system looks for beside the executable is looked for here.
class PastaTemporaria {
public:
    PastaTemporaria();
    QString caminho(const QString& nome) const;
    // Writes the bytes to a file of the folder and returns its path.
    QString escrever(const QString& nome, const QByteArray& conteudo) const;
    QByteArray ler(const QString& nome) const;
    QString pasta() const;

private:
    QTemporaryDir dir;
};
