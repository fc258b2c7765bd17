// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FachadaGUI.h"

#include "midi/HorarioEnvio.h"
#include "ui/VisorMetronomo.h"

FachadaGUI* FachadaGUI::getInstancia()
{
    static FachadaGUI* instancia = new FachadaGUI();
    return instancia;
}

FachadaGUI::FachadaGUI()
{
    temporizador.setSingleShot(true);
    temporizador.setTimerType(Qt::PreciseTimer);
    QObject::connect(&temporizador, &QTimer::timeout, [this] { mostrarVencidas(); });
}

void FachadaGUI::setVisor(VisorMetronomo* novo)
{
    visor = novo;
}

void FachadaGUI::setAnguloPonteiro(int graus)
{
    notificar(Tipo::angulo, graus);
}

void FachadaGUI::setBatidaVisivel(bool visivel)
{
    notificar(Tipo::batida, visivel);
}

void FachadaGUI::setCompassoVisivel(bool visivel)
{
    notificar(Tipo::compasso, visivel);
}

void FachadaGUI::setBatidaAtual(int batida)
{
    notificar(Tipo::batidaAtual, batida);
}

void FachadaGUI::setContagem(int batida)
{
    notificar(Tipo::contagem, batida);
}

void FachadaGUI::setTempoTocado(int bpm)
{
    notificar(Tipo::tempo, bpm);
}

void FachadaGUI::retirar(Cronometro::time_point desde)
{
    while (!pendentes.empty() && pendentes.back().quando >= desde)
        pendentes.pop_back();
    if (pendentes.empty())
        temporizador.stop();
}

void FachadaGUI::notificar(Tipo tipo, int valor)
{
    const Notificacao notificacao{HorarioEnvio::agora(), tipo, valor};
    // Outside a tick, or for a tick already due, at once; but never ahead of
    // what is still waiting.
    if (pendentes.empty() && notificacao.quando <= Cronometro::now()) {
        mostrar(notificacao);
        return;
    }
    pendentes.push_back(notificacao);
    if (pendentes.size() == 1)
        mostrarVencidas();
}

void FachadaGUI::mostrar(const Notificacao& notificacao)
{
    if (!visor)
        return;
    switch (notificacao.tipo) {
    case Tipo::angulo: visor->setAnguloPonteiro(notificacao.valor); break;
    case Tipo::batida: visor->setBatidaVisivel(notificacao.valor != 0); break;
    case Tipo::compasso: visor->setCompassoVisivel(notificacao.valor != 0); break;
    case Tipo::batidaAtual: visor->setBatidaAtual(notificacao.valor); break;
    case Tipo::contagem: visor->setContagem(notificacao.valor); break;
    case Tipo::tempo: visor->setTempoTocado(notificacao.valor); break;
    }
}

void FachadaGUI::mostrarVencidas()
{
    // Never before its moment: a stop on a beat shown early would take back
    // that very beat.
    while (!pendentes.empty() && pendentes.front().quando <= Cronometro::now()) {
        const Notificacao notificacao = pendentes.front();
        pendentes.pop_front();
        // Showing may stop the metronome, which withdraws what follows.
        mostrar(notificacao);
    }
    if (!pendentes.empty()) {
        // Rounded up: the timer counts whole milliseconds.
        const auto espera = std::chrono::ceil<std::chrono::milliseconds>(pendentes.front().quando - Cronometro::now());
        temporizador.start(std::max(espera, std::chrono::milliseconds(1)));
    }
}
