// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/FilmeSwf.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Two things are checked here: the banners built with the program, and filmeSwfIntegro, which
// tells a whole movie from a damaged one. The banners are inflated and walked tag by tag with code
// that shares nothing with the program's reader, so an error in one isn't hidden by the same error
// in the other. The integrity cases start mostly from the first banner, cut, altered or inflated
// by the small helpers below.
QString pastaBanners()
{
    return QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/Banner/");
}

// Names without the folder, in name order, so that umBanner takes the same file on each run over
// the same folder.
QStringList bannersEnviados()
{
    return QDir(pastaBanners()).entryList({QStringLiteral("*.swf")}, QDir::Files, QDir::Name);
}

// A file that can't be opened is recorded as a failure, but the test goes on with an empty array.
QByteArray ler(const QString& caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return arquivo.readAll();
}

// A number as the four bytes of a movie header's length fields, lowest byte first. The cases below
// write it over bytes 4 to 7 to make a banner declare a false length.
QByteArray ui32(std::uint32_t valor)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(valor, bytes.data());
    return bytes;
}

// The uncompressed form of a zlib-compressed movie.
QByteArray inflar(const QByteArray& cws)
{
    QByteArray tamanho(4, '\0');
    // qUncompress wants the uncompressed size in front of the data, highest byte first. The
    // movie's own length is lowest byte first and counts the 8 header bytes, which are never
    // compressed, hence the conversion and the - 8.
    qToBigEndian(qFromLittleEndian<std::uint32_t>(cws.constData() + 4) - 8, tamanho.data());
    // The version byte and the length are kept as they are: the length states the uncompressed
    // size in both forms.
    return QByteArray("FWS") + cws.mid(3, 5) + qUncompress(tamanho + cws.mid(8));
}

QByteArray umBanner()
{
    return ler(pastaBanners() + bannersEnviados().value(0));
}

}  // namespace

// The shipped banners, read back with an independent reader.
TEST(BannersEnviados, nomesDeBannersGenericosValidosPorMuitoTempo)
{
    const QStringList nomes = bannersEnviados();
    ASSERT_GE(nomes.size(), 3);
    // The two groups of eight digits are the dates read below. The pattern allows exactly 32
    // characters: 11 up to the first date, 8 + 1 + 8 for the dates and the mark between them, and
    // 4 for the extension.
    const QRegularExpression forma(QStringLiteral("^bnr_gen[a-z]{3}_(\\d{8})_(\\d{8})\\.swf$"));
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(nome.size(), 32);
        const QRegularExpressionMatch campos = forma.match(nome);
        ASSERT_TRUE(campos.hasMatch());
        const QDate versao = QDate::fromString(campos.captured(1), QStringLiteral("ddMMyyyy"));
        const QDate validade = QDate::fromString(campos.captured(2), QStringLiteral("ddMMyyyy"));
        // The pattern checks only digits. Something like 31022020 matches it but is no date, and
        // fails here.
        EXPECT_TRUE(versao.isValid());
        EXPECT_LE(versao, QDate::currentDate());
        EXPECT_GE(validade, QDate(2090, 1, 1));
    }
}

// Follows the file in its own order: signature, declared length, frame rectangle, rate, frame
// count, then the tags up to the end tag. pos is the place of the next unread byte throughout, and
// what the tags add up to is checked once the walk is over.
TEST(BannersEnviados, filmesCompletosDe468Por60A12QuadrosComBitmapFormasEAnimacao)
{
    for (const QString& nome : bannersEnviados()) {
        SCOPED_TRACE(nome.toStdString());
        const QByteArray arquivo = ler(pastaBanners() + nome);
        ASSERT_TRUE(arquivo.startsWith("CWS"));
        const QByteArray filme = inflar(arquivo);
        // The inflated size must be the one declared, which also catches a stream that doesn't
        // inflate, as qUncompress then returns nothing.
        ASSERT_EQ(static_cast<std::uint32_t>(filme.size()), qFromLittleEndian<std::uint32_t>(filme.constData() + 4));

        // Frame rectangle: 5 bits of field width, then four fields, in twips.
        const auto bits = [&filme](int inicio, int quantos) {
            std::uint32_t valor = 0;
            for (int i = 0; i < quantos; ++i) {
                const int bit = inicio + i;
                // Bits are counted from byte 8, just after the fixed header, highest bit of each
                // byte first. Bit 0 is the top bit of byte 8; bit 9 is in byte 9, reached by a
                // shift of 7 - 1 = 6.
                valor = (valor << 1) | ((static_cast<std::uint8_t>(filme[8 + bit / 8]) >> (7 - bit % 8)) & 1);
            }
            return valor;
        };
        const int n = static_cast<int>(bits(0, 5));
        EXPECT_EQ(bits(5, n), 0u);
        // The fields come as left, right, top and bottom. There are 20 twips to a pixel, so the
        // right edge is 468 * 20 = 9360 and the bottom one 60 * 20 = 1200.
        EXPECT_EQ(bits(5 + n, n), 468u * 20);
        EXPECT_EQ(bits(5 + 2 * n, n), 0u);
        EXPECT_EQ(bits(5 + 3 * n, n), 60u * 20);
        // The rectangle is padded to a whole byte. With fields of 15 bits it takes 5 + 4 * 15 = 65
        // bits, rounded up to 9 bytes, and the rate starts at byte 17.
        qsizetype pos = 8 + (5 + 4 * n + 7) / 8;
        // The rate is a fixed-point number with its fraction in the low byte, so 12 frames per
        // second reads as 12 * 256.
        EXPECT_EQ(qFromLittleEndian<std::uint16_t>(filme.constData() + pos), 12 << 8);
        const int quadros = qFromLittleEndian<std::uint16_t>(filme.constData() + pos + 2);
        pos += 4;

        QMap<int, int> contagem;
        // Code 0 is the end tag, which stops the loop, so the start value has to be something no
        // tag can have.
        int ultimo = -1;
        while (pos + 2 <= filme.size() && ultimo != 0) {
            const std::uint16_t cabecalho = qFromLittleEndian<std::uint16_t>(filme.constData() + pos);
            pos += 2;
            // A tag header has the length in its low 6 bits and the code in the upper 10: 0x0040
            // is code 1, show frame, with no body. A length field of 0x3F means that the true
            // length follows in 32 bits.
            qsizetype tamanho = cabecalho & 0x3F;
            if (tamanho == 0x3F) {
                tamanho = qFromLittleEndian<std::uint32_t>(filme.constData() + pos);
                pos += 4;
            }
            ultimo = cabecalho >> 6;
            ++contagem[ultimo];
            if (ultimo == 36) {
                // The bitmap: 32-bit pixels, zlib-compressed, as wide and high as the strip.
                ASSERT_GE(tamanho, 7);
                // Checked before the body is read: the first 7 bytes are the id (2), the format
                // (1), the width (2) and the height (2), and the compressed pixels take up the
                // rest.
                ASSERT_LE(pos + tamanho, filme.size());
                const char* corpo = filme.constData() + pos;
                EXPECT_EQ(corpo[2], '\x05');
                const int largura = qFromLittleEndian<std::uint16_t>(corpo + 3);
                const int altura = qFromLittleEndian<std::uint16_t>(corpo + 5);
                QByteArray tamanhoPixels(4, '\0');
                qToBigEndian<std::uint32_t>(largura * altura * 4, tamanhoPixels.data());
                // Four bytes a pixel must come out. Damaged data inflates to nothing and fails the
                // comparison.
                EXPECT_EQ(qUncompress(tamanhoPixels + filme.mid(pos + 7, tamanho - 7)).size(), largura * altura * 4);
            }
            pos += tamanho;
            // Stops the walk when a tag's length leads past the end, before the next header is
            // read from there.
            ASSERT_LE(pos, filme.size());
        }
        EXPECT_EQ(ultimo, 0) << "ends with the end tag";
        EXPECT_EQ(pos, filme.size()) << "nothing after the end tag";
        EXPECT_EQ(contagem.value(1), quadros) << "one show-frame tag per frame";
        EXPECT_GE(quadros, 12);
        EXPECT_GE(contagem.value(36), 1) << "a bitmap";
        EXPECT_GE(contagem.value(32), 3) << "shapes";
        EXPECT_GT(contagem.value(26), quadros) << "placements that move between frames";
        EXPECT_TRUE(filmeSwfIntegro(arquivo));
    }
}

// The movie is given as a function, so that the banner is read from the disk while its test runs
// and not when the table of cases is set up, before any test has started.
struct CasoFilme {
    const char* nome;
    QByteArray (*montar)();
    bool integro;
};

void PrintTo(const CasoFilme& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class IntegridadeFilme : public ::testing::TestWithParam<CasoFilme> {};

TEST_P(IntegridadeFilme, cabecalhoEComprimentoConferidos)
{
    EXPECT_EQ(filmeSwfIntegro(GetParam().montar()), GetParam().integro);
}

// A declared length that is off by one in either direction is refused for a compressed movie,
// while an uncompressed one may have extra bytes after it but none missing. The damaged case
// alters bytes 40 to 79 and leaves the header whole, so the fault is in the compressed data alone.
// For LZMA the 20 declared bytes follow 5 of decoder properties: 5 + 20 pass and 5 + 19 don't,
// although the data itself is only filler.
INSTANTIATE_TEST_SUITE_P(
    Casos, IntegridadeFilme,
    ::testing::Values(
        CasoFilme{"comprimido_inteiro", [] { return umBanner(); }, true},
        CasoFilme{"comprimido_sem_o_ultimo_byte", [] { return umBanner().chopped(1); }, false},
        CasoFilme{"comprimido_pela_metade", [] { return umBanner().left(umBanner().size() / 2); }, false},
        CasoFilme{"comprimido_declarando_um_byte_a_mais",
                  [] {
                      QByteArray filme = umBanner();
                      return filme.replace(4, 4, ui32(qFromLittleEndian<std::uint32_t>(filme.constData() + 4) + 1));
                  },
                  false},
        CasoFilme{"comprimido_declarando_um_byte_a_menos",
                  [] {
                      QByteArray filme = umBanner();
                      return filme.replace(4, 4, ui32(qFromLittleEndian<std::uint32_t>(filme.constData() + 4) - 1));
                  },
                  false},
        CasoFilme{"comprimido_com_dados_estragados",
                  [] {
                      QByteArray filme = umBanner();
                      for (qsizetype i = 40; i < 80; ++i)
                          filme[i] = static_cast<char>(filme[i] ^ 0x5A);
                      return filme;
                  },
                  false},
        CasoFilme{"comprimido_declarando_4_gb", [] { return umBanner().replace(4, 4, ui32(0xFFFFFFFFu)); }, false},
        CasoFilme{"descomprimido_inteiro", [] { return inflar(umBanner()); }, true},
        CasoFilme{"descomprimido_com_bytes_a_mais", [] { return inflar(umBanner()) + QByteArray(10, 'x'); }, true},
        CasoFilme{"descomprimido_sem_o_ultimo_byte", [] { return inflar(umBanner()).chopped(1); }, false},
        CasoFilme{"lzma_com_os_dados_declarados",
                  [] { return QByteArray("ZWS\x0D") + ui32(1000) + ui32(20) + QByteArray(5 + 20, '\x01'); }, true},
        CasoFilme{"lzma_cortado",
                  [] { return QByteArray("ZWS\x0D") + ui32(1000) + ui32(20) + QByteArray(5 + 19, '\x01'); }, false},
        CasoFilme{"assinatura_desconhecida", [] { return inflar(umBanner()).replace(0, 1, "X"); }, false},
        CasoFilme{"texto_qualquer", [] { return QByteArray("<html>not a movie</html>"); }, false},
        CasoFilme{"so_o_cabecalho", [] { return umBanner().left(8); }, false},
        CasoFilme{"vazio", [] { return QByteArray(); }, false}),
    [](const ::testing::TestParamInfo<CasoFilme>& info) { return std::string(info.param.nome); });
