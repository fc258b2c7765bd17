// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ChaveRegistro.h"

#include <QtEndian>

// Keeps typed values as raw bytes and decodes them on reading. Names are lower-cased on both
// insertion and lookup, so defining "Tempo" after "tempo" replaces the earlier value. The readers
// fetch through valor, which throws for a missing name, and then check the type themselves; tipo
// reports absence without throwing.
void ChaveRegistro::definir(const QString& nome, const ValorRegistro& valor)
{
    valores.insert(nome.toLower(), valor);
}

ValorRegistro ChaveRegistro::texto(const QString& texto)
{
    // Sizes are in bytes, two per UTF-16 unit: "ab" takes 4, plus 2 for the terminator.
    QByteArray dados(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
    dados.append(2, '\0');
    return {TipoValorRegistro::texto, dados};
}

ValorRegistro ChaveRegistro::dword(quint32 valor)
{
    QByteArray dados(4, '\0');
    qToLittleEndian(valor, dados.data());
    return {TipoValorRegistro::dword, dados};
}

std::optional<TipoValorRegistro> ChaveRegistro::tipo(const QString& nome) const
{
    const auto encontrado = valores.constFind(nome.toLower());
    if (encontrado == valores.cend())
        return std::nullopt;
    return encontrado->tipo;
}

// The reference points into the hash, so it must not be kept across a later definir.
const ValorRegistro& ChaveRegistro::valor(const QString& nome) const
{
    const auto encontrado = valores.constFind(nome.toLower());
    if (encontrado == valores.cend())
        throw ErroRegistro("missing registry value " + nome.toStdString());
    return *encontrado;
}

QString ChaveRegistro::lerTexto(const QString& nome) const
{
    const ValorRegistro& lido = valor(nome);
    if (lido.tipo != TipoValorRegistro::texto && lido.tipo != TipoValorRegistro::textoExpansivel)
        throw ErroRegistro("registry value is not text: " + nome.toStdString());
    // Halving the byte count drops an odd last byte: 5 bytes give 2 units. Text without a NUL is
    // returned whole.
    QString texto = QString::fromUtf16(reinterpret_cast<const char16_t*>(lido.dados.constData()),
                                       lido.dados.size() / 2);
    const qsizetype fim = texto.indexOf(QChar(0));
    if (fim >= 0)
        texto.truncate(fim);
    return texto;
}

qint32 ChaveRegistro::lerInteiro(const QString& nome) const
{
    const ValorRegistro& lido = valor(nome);
    if (lido.tipo != TipoValorRegistro::dword || lido.dados.size() != 4)
        throw ErroRegistro("registry value is not a DWORD: " + nome.toStdString());
    // The four bytes are read as signed, so a stored 0xFFFFFFFF comes back as -1.
    return qFromLittleEndian<qint32>(lido.dados.constData());
}

QByteArray ChaveRegistro::lerBinario(const QString& nome, qsizetype tamanho) const
{
    const ValorRegistro& lido = valor(nome);
    if (lido.tipo != TipoValorRegistro::binario || lido.dados.size() < tamanho)
        throw ErroRegistro("registry value is not binary data of that size: " + nome.toStdString());
    return lido.dados.left(tamanho);
}
