// SPDX-License-Identifier: GPL-3.0-or-later
#include "banners/ServidorReprodutor.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QWebEngineUrlRequestJob>

namespace {

constexpr char hostReprodutor[] = "reprodutor";
constexpr char prefixoRuffle[] = "/ruffle/";

// The strip's page. Its policy lets it load scripts, the runtime's WebAssembly
// and the movie only from this scheme; styles are inline, as the runtime writes
// them; the runtime's decoded pictures and sounds may use data: and blob:.
constexpr char pagina[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; style-src 'unsafe-inline'; img-src data: blob:; media-src blob:; base-uri 'none'; form-action 'none'">
<style>
html, body { margin: 0; width: 100%; height: 100%; overflow: hidden; background: transparent; }
#palco, #palco > * { position: absolute; left: 0; top: 0; width: 100%; height: 100%; }
#palco > .carregando { visibility: hidden; }
</style>
<script src="reprodutor.js"></script>
<script src="ruffle/ruffle.js"></script>
</head><body><div id="palco"></div></body></html>
)";

constexpr char script[] = R"(
"use strict";

// Qt 6.4 will not let fetch() read a custom scheme; XMLHttpRequest can.
(() => {
    const buscarOriginal = window.fetch.bind(window);
    window.fetch = (recurso, opcoes) => {
        const endereco = new URL(recurso instanceof Request ? recurso.url : String(recurso), document.baseURI);
        if (endereco.protocol !== location.protocol)
            return buscarOriginal(recurso, opcoes);
        return new Promise((aceitar, recusar) => {
            const pedido = new XMLHttpRequest();
            pedido.open("GET", endereco.href);
            pedido.responseType = "arraybuffer";
            pedido.onload = () => {
                const resposta = new Response(pedido.response, {
                    status: pedido.status || 200,
                    headers: { "Content-Type": pedido.getResponseHeader("Content-Type") || "" },
                });
                Object.defineProperty(resposta, "url", { value: endereco.href });
                aceitar(resposta);
            };
            pedido.onerror = () => recusar(new TypeError("Failed to fetch " + endereco.href));
            pedido.send();
        });
    };
})();

// The movies have no use for game controllers, and a page that asks for them
// has the browser poll for controllers 60 times a second.
Object.defineProperty(Navigator.prototype, "getGamepads", { value: () => [] });
(() => {
    const escutar = EventTarget.prototype.addEventListener;
    EventTarget.prototype.addEventListener = function (tipo, ...resto) {
        if (tipo === "gamepadconnected" || tipo === "gamepaddisconnected")
            return;
        escutar.call(this, tipo, ...resto);
    };
})();

// The browser calls back for every picture of the display, 60 a second, and
// keeps its compositor drawing for them. The runtime needs a call only for
// each frame of the banner (never more than 30 a second): a timer gives them,
// evenly spaced, and the browser draws only the pictures that changed. A
// hidden page waits for the display instead, which calls back only once the
// page is seen again.
const quadrosPorSegundoMaximos = 30;
let intervalo = 1000 / quadrosPorSegundoMaximos;
function ajustarIntervalo(quadrosDoFilme) {
    const desejados = quadrosDoFilme > 0 ? quadrosDoFilme : quadrosPorSegundoMaximos;
    intervalo = 1000 / Math.min(quadrosPorSegundoMaximos, desejados);
}
(() => {
    const pedirQuadro = window.requestAnimationFrame.bind(window);
    const cancelarQuadro = window.cancelAnimationFrame.bind(window);
    const pendentes = new Map();
    let ultimoPedido = 0;
    let origem = null;
    let proximo = 0;
    window.requestAnimationFrame = (chamada) => {
        const id = ++ultimoPedido;
        const pendente = {};
        pendentes.set(id, pendente);
        pendente.espera = setTimeout(() => {
            const chamar = (instante) => {
                pendentes.delete(id);
                // Every call is given the time of its point on one grid of
                // frames from the first, so that the runtime runs one frame a
                // call however late the timer fires; calls on the same point
                // (there may be several) all make the next point due. That time
                // runs a billionth fast, so rounding never leaves the runtime a
                // hair short of a frame.
                origem ??= instante;
                const ponto = origem + Math.round((instante - origem) / intervalo) * intervalo;
                proximo = ponto + intervalo;
                chamada(ponto + (ponto - origem) * 1e-9);
            };
            if (document.hidden)
                pendente.quadro = pedirQuadro(chamar);
            else
                chamar(performance.now());
        }, Math.max(0, proximo - performance.now()));
        return id;
    };
    window.cancelAnimationFrame = (id) => {
        const pendente = pendentes.get(id);
        if (!pendente)
            return;
        clearTimeout(pendente.espera);
        if (pendente.quadro)
            cancelarQuadro(pendente.quadro);
        pendentes.delete(id);
    };
})();

// The movie is outside code: no network, no links, no script access, and
// nothing of the runtime's own on screen.
window.RufflePlayer = {
    config: {
        publicPath: "ruffle/",
        polyfills: false,
        allowNetworking: "none",
        openUrlMode: "deny",
        allowScriptAccess: false,
        allowFullscreen: false,
        contextMenu: "off",
        menu: false,
        splashScreen: false,
        autoplay: "on",
        unmuteOverlay: "hidden",
        warnOnUnsupportedContent: false,
        showSwfDownload: false,
        letterbox: "off",
        // WebGL is often unavailable to the embedded browser; the 2D canvas always is.
        preferredRenderer: "canvas",
        // Measured: about 1 CPU s/min less than the default, and on a
        // 468 x 60 strip the pictures look much the same.
        quality: "low",
        logLevel: "error",
    },
};

// The runtime's overlays (play button, error and message boxes, menus) live in
// its shadow tree; hiding them leaves only the movie's picture.
const avisosOcultos = "#panic, #message-overlay, #play-button, #unmute-overlay, #splash-screen, " +
    "#context-menu-overlay, #modal-area, #hardware-acceleration-modal, #clipboard-modal, #video-modal, " +
    "#volume-controls-modal, #save-manager, #virtual-keyboard { display: none !important; }";

// A movie that has not shown its first frame by then is given up.
const prazoCarregamento = 20000;

let exibido = null;
let carregando = null;
let enderecoPedido = null;
let ativo = false;

function aplicarAtividade(jogador) {
    if (ativo)
        jogador.ruffle().resume();
    else
        jogador.ruffle().suspend();
}

function descartar(jogador) {
    if (carregando === jogador)
        carregando = null;
    jogador.remove();
}

// The new movie replaces the old one only once it shows a frame, so a movie
// that fails leaves the previous picture in place.
function exibir(jogador) {
    if (carregando !== jogador)
        return;
    carregando = null;
    jogador.classList.remove("carregando");
    if (exibido)
        exibido.remove();
    exibido = jogador;
    aplicarAtividade(jogador);
    // Tells the program which movie is now on screen.
    document.title = jogador.dataset.endereco;
}

function esvaziar() {
    for (const jogador of [carregando, exibido])
        jogador?.remove();
    carregando = null;
    exibido = null;
}

function carregar(endereco) {
    if (carregando)
        descartar(carregando);
    const jogador = window.RufflePlayer.newest().createPlayer();
    jogador.classList.add("carregando");
    jogador.dataset.endereco = endereco;
    const estilo = document.createElement("style");
    estilo.textContent = avisosOcultos;
    jogador.shadowRoot.appendChild(estilo);
    document.getElementById("palco").appendChild(jogador);
    carregando = jogador;

    const prazo = setTimeout(() => descartar(jogador), prazoCarregamento);
    jogador.addEventListener("loadedmetadata", () => {
        clearTimeout(prazo);
        ajustarIntervalo(jogador.ruffle().metadata.frameRate);
        // Two animation frames: the first frame is drawn before it is shown.
        requestAnimationFrame(() => requestAnimationFrame(() => exibir(jogador)));
    });
    jogador.ruffle().load({ url: endereco }).catch(() => {
        clearTimeout(prazo);
        descartar(jogador);
    });
}

window.definirEstado = (endereco, ativoAgora) => {
    ativo = ativoAgora;
    // No address: the program shows the movie itself, and the page lets go of its own.
    if (endereco !== enderecoPedido) {
        enderecoPedido = endereco;
        if (endereco)
            carregar(endereco);
        else
            esvaziar();
    }
    if (exibido)
        aplicarAtividade(exibido);
};
)";

QByteArray tipoConteudo(const QString& nome)
{
    // The runtime compiles its WebAssembly as it streams only with this type.
    if (nome.endsWith(QLatin1String(".wasm")))
        return "application/wasm";
    if (nome.endsWith(QLatin1String(".js")))
        return "text/javascript";
    return "application/octet-stream";
}

void responder(QWebEngineUrlRequestJob* pedido, const char* tipo, const QByteArray& conteudo)
{
    auto* dados = new QBuffer(pedido);
    dados->setData(conteudo);
    dados->open(QIODevice::ReadOnly);
    pedido->reply(tipo, dados);
}

}  // namespace

ServidorReprodutor::ServidorReprodutor(const QString& pastaRuffle, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), pastaRuffle(pastaRuffle)
{
    const QStringList arquivos = QDir(pastaRuffle).entryList(QDir::Files);
    arquivosRuffle = QSet<QString>(arquivos.cbegin(), arquivos.cend());
}

QUrl ServidorReprodutor::enderecoPagina()
{
    return QUrl(QStringLiteral("%1://%2/").arg(QLatin1String(esquemaReprodutor), QLatin1String(hostReprodutor)));
}

QUrl ServidorReprodutor::publicarFilme(const QByteArray& novoFilme)
{
    filme = novoFilme;
    caminhoFilme = QStringLiteral("/filme/%1.swf").arg(++serieFilme);
    QUrl endereco = enderecoPagina();
    endereco.setPath(caminhoFilme);
    return endereco;
}

void ServidorReprodutor::requestStarted(QWebEngineUrlRequestJob* pedido)
{
    const QUrl endereco = pedido->requestUrl();
    if (pedido->requestMethod() != "GET" || endereco.host() != QLatin1String(hostReprodutor)) {
        pedido->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString caminho = endereco.path();
    // Only bare names listed when the strip was made: no path can climb out.
    const QString nomeRuffle =
        caminho.startsWith(QLatin1String(prefixoRuffle)) ? caminho.mid(qstrlen(prefixoRuffle)) : QString();
    if (caminho == QLatin1String("/")) {
        responder(pedido, "text/html", pagina);
    } else if (caminho == QLatin1String("/reprodutor.js")) {
        responder(pedido, "text/javascript", script);
    } else if (!filme.isEmpty() && caminho == caminhoFilme) {
        responder(pedido, "application/x-shockwave-flash", filme);
    } else if (arquivosRuffle.contains(nomeRuffle)) {
        auto* arquivo = new QFile(QDir(pastaRuffle).filePath(nomeRuffle), pedido);
        if (arquivo->open(QIODevice::ReadOnly))
            pedido->reply(tipoConteudo(nomeRuffle), arquivo);
        else
            pedido->fail(QWebEngineUrlRequestJob::UrlNotFound);
    } else {
        pedido->fail(QWebEngineUrlRequestJob::UrlNotFound);
    }
}
