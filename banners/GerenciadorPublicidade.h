// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Relogio.h"

#include <QString>
#include <atomic>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

class GerenciadorComunicacao;

// The banners of the strip: the usable files of Banner/ beside the program,
// the draw of the next one, and the update of the folder from the banner
// server. A banner file is named bnr_KKKIII?DDMMAAAA?DDMMAAAA.swf: kind ("gen"
// for generic), identity, version date and expiry date.
//
// The window thread draws while the update thread rebuilds; a mutex keeps the
// two apart, and the draw never returns the banner being replaced unless it is
// the only banner there is.
class GerenciadorPublicidade {
public:
    static GerenciadorPublicidade* getInstancia();

    // relogio gives today's date for the expiry of banners and must outlive the manager.
    explicit GerenciadorPublicidade(const Relogio& relogio);

    // Rebuilds the lists from the folder and deletes expired files. Without a
    // usable banner it shows the no-banner box and asks the application to
    // end, both on the application's thread.
    void carregarBanners();

    // Full path of the next banner: every banner once per cycle, in random
    // order, the generic ones left out of the first cycle after a rebuild when
    // there are specific ones. When every banner is excluded a new cycle starts
    // at once. Throws std::out_of_range when there is no banner.
    QString getProximoBanner();

    // Downloads the banners of the server's list that are new or newer than
    // the local copy, deletes replaced copies and rebuilds after each file.
    // Does nothing while another process updates the same folder.
    void atualizarBanners();
    void atualizarBanners(GerenciadorComunicacao& comunicacao);

private:
    struct BannerLocal {
        int indice;
        QString caminho;
    };
    // The local banner with the same identity as a server name.
    std::optional<BannerLocal> versaoLocal(const QString& nomeServidor);
    static QString pastaBanners();
    static void avisarSemBanner();

    std::atomic<int> indiceEmAtualizacao{-1};
    std::vector<QString> banners;
    std::vector<int> indicesExibidos;
    std::mutex listas;    // held by every rebuild and every draw
    std::mt19937 gerador;  // never seeded: every run draws the same sequence
    const Relogio& relogio;
};
