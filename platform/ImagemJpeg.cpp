// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ImagemJpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg reports errors through this manager; the default one prints and calls
// exit(). Ours jumps back to the decoder, which then gives up on the picture.
struct GerenteErro {
    jpeg_error_mgr padrao;
    std::jmp_buf retorno;
};

[[noreturn]] void abandonar(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<GerenteErro*>(info->err)->retorno, 1);
}

// Level -1 is a warning about corrupt or missing data: the picture is damaged.
void avaliarAviso(j_common_ptr info, int nivel)
{
    if (nivel < 0)
        abandonar(info);
}

void silenciar(j_common_ptr) {}

// Everything between setjmp and the last libjpeg call uses only objects without
// destructors, so the jump back skips nothing; the picture lives in the caller.
bool descomprimir(QByteArrayView dados, QImage& imagem)
{
    jpeg_decompress_struct info;
    GerenteErro erro;
    info.err = jpeg_std_error(&erro.padrao);
    erro.padrao.error_exit = abandonar;
    erro.padrao.emit_message = avaliarAviso;
    erro.padrao.output_message = silenciar;
    if (setjmp(erro.retorno)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(dados.data()),
                 static_cast<unsigned long>(dados.size()));
    jpeg_read_header(&info, TRUE);
    // Straight into QImage's 32-bit pixels; grey pictures are widened by libjpeg.
    info.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_calc_output_dimensions(&info);
    if (static_cast<qint64>(info.output_width) * info.output_height * 4 > limiteBytesImagem) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    imagem = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    QImage::Format_RGB32);
    if (imagem.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW linha = imagem.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &linha, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

QImage decodificarJpeg(QByteArrayView dados)
{
    QImage imagem;
    if (dados.isEmpty() || !descomprimir(dados, imagem))
        return {};
    return imagem;
}
