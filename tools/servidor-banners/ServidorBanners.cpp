// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServidorBanners.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Only a plain name of a file in the folder is ever served.
bool nomeSimples(const std::string& nome)
{
    // A leading dot rules out hidden files as well as "." and "..". The test is on text alone, so
    // a name like a..b.swf is refused too.
    return !nome.empty() && nome.front() != '.' && nome.find_first_of("/\\") == std::string::npos &&
           nome.find("..") == std::string::npos && nome.find('\0') == std::string::npos;
}

bool ehBanner(const fs::directory_entry& entrada)
{
    // With an error code the check does not throw: an entry that cannot be examined counts as no
    // banner.
    std::error_code erro;
    if (!entrada.is_regular_file(erro) || !nomeSimples(entrada.path().filename().string()))
        return false;
    std::string extensao = entrada.path().extension().string();
    // Lower-casing lets CASA.SWF pass as well as casa.swf. The unsigned char parameter matters,
    // since tolower is undefined for negative values.
    std::transform(extensao.begin(), extensao.end(), extensao.begin(), [](unsigned char c) { return std::tolower(c); });
    return extensao == ".swf";
}

}  // namespace

ServidorBanners::ServidorBanners(fs::path pasta, std::string idProduto)
    : pasta(std::move(pasta)), idProduto(std::move(idProduto))
{
    // Both handlers capture this, so the object must stay at one address while the server runs;
    // the deleted copy operations keep to that.
    servidor.Post("/lista", [this](const httplib::Request& pedido, httplib::Response& resposta) {
        responderLista(pedido, resposta);
    });
    servidor.Get(R"(/banners/([^/]+))", [this](const httplib::Request& pedido, httplib::Response& resposta) {
        responderBanner(pedido, resposta);
    });
}

ServidorBanners::~ServidorBanners()
{
    // Destroying a std::thread that is still joinable ends the process, so the listener is joined
    // before the members go.
    parar();
}

int ServidorBanners::iniciar(const std::string& enderecoEscuta, int portaEscuta)
{
    endereco = enderecoEscuta;
    // Both branches yield the bound port or -1: port 0 takes the one the system picks, while 8080
    // gives 8080 or -1. Binding here, before the thread starts, lets the caller learn of a
    // failure.
    porta = portaEscuta == 0 ? servidor.bind_to_any_port(endereco)
                             : (servidor.bind_to_port(endereco, portaEscuta) ? portaEscuta : -1);
    if (porta < 0)
        return -1;
    linha = std::thread([this] { servidor.listen_after_bind(); });
    // stop() is only heard once the accept loop runs.
    for (int espera = 0; espera < 1000 && !servidor.is_running(); ++espera)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return porta;
}

void ServidorBanners::aguardar()
{
    // Not joinable before a successful start or after an earlier join, so a repeated call returns
    // at once.
    if (linha.joinable())
        linha.join();
}

void ServidorBanners::parar()
{
    servidor.stop();
    aguardar();
}

std::string ServidorBanners::urlLista() const
{
    return "http://" + endereco + ":" + std::to_string(porta) + "/lista";
}

void ServidorBanners::definirRegistro(httplib::Logger registro)
{
    servidor.set_logger(std::move(registro));
}

void ServidorBanners::responderLista(const httplib::Request& pedido, httplib::Response& resposta) const
{
    // A request without the field reads as an empty string and is refused too when an identifier
    // is set.
    if (!idProduto.empty() && pedido.get_param_value("idProduto") != idProduto) {
        resposta.status = 403;
        return;
    }
    std::vector<std::string> nomes;
    std::error_code erro;
    // A folder that cannot be opened gives an empty range, hence an empty list rather than an
    // error.
    for (const fs::directory_entry& entrada : fs::directory_iterator(pasta, erro))
        if (ehBanner(entrada))
            nomes.push_back(entrada.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(nomes.begin(), nomes.end());

    // The addresses name the host the client asked for, so they work through a proxy too.
    std::string host = pedido.get_header_value("Host");
    if (host.empty())
        host = endereco + ":" + std::to_string(porta);
    std::string lista;
    for (const std::string& nome : nomes)
        lista += "http://" + host + "/banners/" + nome + "\r\n";
    resposta.set_content(lista, "text/plain");
}

void ServidorBanners::responderBanner(const httplib::Request& pedido, httplib::Response& resposta) const
{
    const std::string nome = pedido.matches[1];
    std::error_code erro;
    if (!nomeSimples(nome) || !fs::is_regular_file(pasta / nome, erro)) {
        resposta.status = 404;
        return;
    }
    std::ifstream arquivo(pasta / nome, std::ios::binary);
    // The file may have vanished or be unreadable even though the check above passed.
    if (!arquivo) {
        resposta.status = 404;
        return;
    }
    std::ostringstream conteudo;
    conteudo << arquivo.rdbuf();
    resposta.set_content(conteudo.str(), "application/x-shockwave-flash");
}
