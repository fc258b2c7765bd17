// SPDX-License-Identifier: GPL-3.0-or-later
// servidor-banners: serves a folder of banners to the metronome's banner update.
//
//   servidor-banners --pasta DIR [--porta 8080] [--endereco 127.0.0.1] [--produto ID]
//
// Configure the build with -DURL_LISTA_BANNERS=<the list address it prints>
// so the language files send the program here.
#include "ServidorBanners.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int uso()
{
    std::fputs("usage: servidor-banners --pasta DIR [--porta N] [--endereco ADDRESS] [--produto ID]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string pasta;
    std::string endereco = "127.0.0.1";
    std::string produto;
    int porta = 8080;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcao = argv[i];
        const std::string valor = argv[i + 1];
        if (opcao == "--pasta")
            pasta = valor;
        else if (opcao == "--porta")
            porta = std::atoi(valor.c_str());
        else if (opcao == "--endereco")
            endereco = valor;
        else if (opcao == "--produto")
            produto = valor;
        else
            return uso();
    }
    if (pasta.empty() || argc % 2 == 0 || porta < 0)
        return uso();

    ServidorBanners servidor(pasta, produto);
    servidor.definirRegistro([](const httplib::Request& pedido, const httplib::Response& resposta) {
        std::printf("%s %s -> %d\n", pedido.method.c_str(), pedido.path.c_str(), resposta.status);
        std::fflush(stdout);
    });
    if (servidor.iniciar(endereco, porta) < 0) {
        std::fprintf(stderr, "servidor-banners: cannot listen on %s:%d\n", endereco.c_str(), porta);
        return 1;
    }
    std::printf("Serving %s; banner list address: %s\n", pasta.c_str(), servidor.urlLista().c_str());
    std::fflush(stdout);
    servidor.aguardar();
    return 0;
}
