// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <stdexcept>

// The kinds of data a registry value holds; each keeps its bytes as the
// registry stores them (texts in UTF-16LE ending with a NUL, DWORDs in four
// little-endian bytes).
enum class TipoValorRegistro { texto, textoExpansivel, binario, dword, outro };

struct ValorRegistro {
    TipoValorRegistro tipo;
    QByteArray dados;
};

// Raised when a value is missing or cannot be read as the kind asked for.
class ErroRegistro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One opened registry key: typed values by name, names compared without
// regard to case. The readers fail as the registry's do, on a missing value
// or a value of another kind.
class ChaveRegistro {
public:
    void definir(const QString& nome, const ValorRegistro& valor);
    static ValorRegistro texto(const QString& texto);
    static ValorRegistro dword(quint32 valor);

    std::optional<TipoValorRegistro> tipo(const QString& nome) const;
    // Text and expandable-text values, up to their first NUL.
    QString lerTexto(const QString& nome) const;
    qint32 lerInteiro(const QString& nome) const;
    // The first tamanho bytes of a binary value; fails when it holds fewer.
    QByteArray lerBinario(const QString& nome, qsizetype tamanho) const;

private:
    const ValorRegistro& valor(const QString& nome) const;

    QHash<QString, ValorRegistro> valores;  // by lower-case name
};
