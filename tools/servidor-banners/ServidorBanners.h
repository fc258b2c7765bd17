// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>

// Serves a folder of banners the way the metronome expects its banner server:
// POST /lista (form field idProduto) answers the address of every *.swf file
// of the folder, sorted by name, one per line; GET /banners/NAME answers that
// file. The folder is read again at every request.
class ServidorBanners {
public:
    // idProduto: the only product identifier served; empty serves any.
    explicit ServidorBanners(std::filesystem::path pasta, std::string idProduto = {});
    ~ServidorBanners();
    ServidorBanners(const ServidorBanners&) = delete;
    ServidorBanners& operator=(const ServidorBanners&) = delete;

    // Listens on endereco:porta (porta 0: any free port) from a thread of its
    // own and returns the port; -1 when it cannot listen.
    int iniciar(const std::string& endereco, int porta);
    // Blocks until the server stops.
    void aguardar();
    void parar();

    // The list address, e.g. http://127.0.0.1:8080/lista.
    std::string urlLista() const;
    // Calls registro for every request answered (method, path, status).
    void definirRegistro(httplib::Logger registro);

private:
    void responderLista(const httplib::Request& pedido, httplib::Response& resposta) const;
    void responderBanner(const httplib::Request& pedido, httplib::Response& resposta) const;

    std::filesystem::path pasta;
    std::string idProduto;
    std::string endereco;
    int porta = -1;
    httplib::Server servidor;
    std::thread linha;
};
