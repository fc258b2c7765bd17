// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/FilmeSwf.h"

#include <array>
#include <cstdint>
#include <zlib.h>

namespace {

constexpr qsizetype tamanhoCabecalho = 8;
// The frame size, rate and count follow the header: at least five bytes.
constexpr std::uint32_t menorCorpo = 5;
// Far beyond any banner; stops a tiny file from inflating into gigabytes.
constexpr std::uint32_t maiorFilme = 64u << 20;

std::uint32_t ui32(const QByteArray& dados, qsizetype posicao)
{
    std::uint32_t valor = 0;
    for (int i = 3; i >= 0; --i)
        valor = (valor << 8) | static_cast<std::uint8_t>(dados[posicao + i]);
    return valor;
}

// Inflates the zlib stream after the header without keeping the output and
// tells whether it ends cleanly with exactly esperado bytes.
bool zlibComTamanho(const QByteArray& dados, std::uint32_t esperado)
{
    z_stream fluxo{};
    if (inflateInit(&fluxo) != Z_OK)
        return false;
    fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData() + tamanhoCabecalho));
    fluxo.avail_in = static_cast<uInt>(dados.size() - tamanhoCabecalho);
    std::array<Bytef, 16384> descarte;
    int resultado = Z_OK;
    while (resultado == Z_OK && fluxo.total_out <= esperado) {
        fluxo.next_out = descarte.data();
        fluxo.avail_out = static_cast<uInt>(descarte.size());
        // A stream cut short ends with Z_BUF_ERROR once the input runs out.
        resultado = inflate(&fluxo, Z_NO_FLUSH);
    }
    const bool integro = resultado == Z_STREAM_END && fluxo.total_out == esperado;
    inflateEnd(&fluxo);
    return integro;
}

}  // namespace

bool filmeSwfIntegro(const QByteArray& dados)
{
    if (dados.size() < tamanhoCabecalho || dados[1] != 'W' || dados[2] != 'S')
        return false;
    const std::uint32_t declarado = ui32(dados, 4);
    if (declarado < tamanhoCabecalho + menorCorpo || declarado > maiorFilme)
        return false;
    switch (dados[0]) {
    case 'F':
        // Bytes past the declared end are ignored, as players always did.
        return static_cast<std::uint64_t>(dados.size()) >= declarado;
    case 'C':
        return zlibComTamanho(dados, declarado - tamanhoCabecalho);
    case 'Z': {
        // LZMA: a compressed length and five property bytes precede the data.
        constexpr qsizetype cabecalhoLzma = tamanhoCabecalho + 4 + 5;
        return dados.size() >= cabecalhoLzma
            && static_cast<std::uint64_t>(dados.size()) >= cabecalhoLzma + std::uint64_t{ui32(dados, 8)};
    }
    default:
        return false;
    }
}
