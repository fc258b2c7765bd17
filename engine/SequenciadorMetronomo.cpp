// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SequenciadorMetronomo.h"

#include "engine/Metronomo.h"
#include "midi/HorarioEnvio.h"
#include "midi/SaidaMIDI.h"
#include "ui/FachadaGUI.h"

namespace {

constexpr int canalPercussao = 9;
// The indicators show for this many ticks after each beat.
constexpr int pulsosIndicadores = 20;
// From this tempo on the needle is redrawn less often, to spare the main thread.
constexpr int tempoPonteiroEconomico = 180;

}  // namespace

SequenciadorMetronomo* SequenciadorMetronomo::getInstancia()
{
    // Stored only once construction succeeds, so a failure is tried again next time.
    static SequenciadorMetronomo* instancia = nullptr;
    if (!instancia)
        instancia = new SequenciadorMetronomo();
    return instancia;
}

SequenciadorMetronomo::SequenciadorMetronomo() = default;

void SequenciadorMetronomo::limpar()
{
    // The ticks handled ahead counted the old way: they are counted again from
    // zero, at their own deadlines.
    reprocessarAdiantados([this] {
        contadorPulsos = 0;
        contadorBatidas = 0;
        batidaSoando = -1;
    });
}

void SequenciadorMetronomo::refazer()
{
    reprocessarAdiantados([] {});
}

template <typename Recomeco>
void SequenciadorMetronomo::reprocessarAdiantados(Recomeco recomecar)
{
    const std::vector<Cronometro::time_point> prazos = desfazerAdiantados();
    recomecar();
    for (const Cronometro::time_point prazo : prazos) {
        const HorarioEnvio::Pulso pulso(prazo);
        processarPulso();
    }
}

void SequenciadorMetronomo::retirarAdiantados()
{
    desfazerAdiantados();
}

SequenciadorMetronomo::Estado SequenciadorMetronomo::estado() const
{
    return {contadorPulsos, contadorBatidas, deslocamentoPonteiro, anguloPonteiro, sentidoPonteiro, batidaSoando};
}

void SequenciadorMetronomo::esquecerVencidos()
{
    const Cronometro::time_point agora = Cronometro::now();
    while (!adiantados.empty() && adiantados.front().prazo <= agora)
        adiantados.pop_front();
}

std::vector<SequenciadorMetronomo::Cronometro::time_point> SequenciadorMetronomo::desfazerAdiantados()
{
    esquecerVencidos();
    std::vector<Cronometro::time_point> prazos;
    if (adiantados.empty())
        return prazos;
    const Estado& antes = adiantados.front().antes;
    contadorPulsos = antes.contadorPulsos;
    contadorBatidas = antes.contadorBatidas;
    deslocamentoPonteiro = antes.deslocamentoPonteiro;
    anguloPonteiro = antes.anguloPonteiro;
    sentidoPonteiro = antes.sentidoPonteiro;
    batidaSoando = antes.batidaSoando;
    SaidaMIDI::getInstancia()->retirar(adiantados.front().prazo);
    FachadaGUI::getInstancia()->retirar(adiantados.front().prazo);
    for (const PulsoAdiantado& pulso : adiantados)
        prazos.push_back(pulso.prazo);
    adiantados.clear();
    return prazos;
}

void SequenciadorMetronomo::processarPulso()
{
    Metronomo* metronomo = Metronomo::getInstancia();
    FachadaGUI* gui = FachadaGUI::getInstancia();

    // A tick from the clock may be taken back until its deadline comes.
    if (const std::optional<Cronometro::time_point> prazo = HorarioEnvio::prazoEmCurso()) {
        esquecerVencidos();
        adiantados.push_back({*prazo, estado()});
    }

    atualizarPonteiro();
    ++contadorPulsos;
    if (contadorPulsos == pulsosIndicadores) {
        gui->setBatidaVisivel(false);
        gui->setCompassoVisivel(false);
    }
    const int pulsosPorBatida = metronomo->getPulsosPorBatida();
    if (contadorPulsos != pulsosPorBatida) {
        // A subdivision click belongs to the beat before it and is silent with it.
        if (batidaSoando >= 0 && metronomo->getSubdivisao().soaNoPulso(contadorPulsos, pulsosPorBatida)
            && metronomo->getNivel(batidaSoando) != NivelAcento::mudo)
            tocar(Som::subdivisao);
        return;
    }

    gui->setBatidaVisivel(true);
    ++contadorBatidas;
    const bool fechaCompasso = contadorBatidas == metronomo->getBatidasPorCompasso();
    if (fechaCompasso)
        contadorBatidas = 0;
    batidaSoando = contadorBatidas;
    tocarBatida();
    gui->setBatidaAtual(batidaSoando);
    if (fechaCompasso)
        gui->setCompassoVisivel(true);
    contadorPulsos = 0;
    sentidoPonteiro = !sentidoPonteiro;
}

void SequenciadorMetronomo::tocarBatida()
{
    switch (Metronomo::getInstancia()->getNivel(batidaSoando)) {
    case NivelAcento::forte: tocar(Som::forte); break;
    case NivelAcento::normal: tocar(Som::normal); break;
    case NivelAcento::suave: tocar(Som::suave); break;
    case NivelAcento::mudo: break;
    }
}

void SequenciadorMetronomo::tocar(Som som)
{
    const Sonoridade& sonoridade = Metronomo::getInstancia()->getSonoridade();
    const int velocidade = sonoridade.velocidade(som);
    if (velocidade == 0)
        return;
    SaidaMIDI* saida = SaidaMIDI::getInstancia();
    for (const int nota : sonoridade.notas(som)) {
        if (nota >= 0)
            saida->tocarNota(canalPercussao, velocidade, nota);
    }
}

void SequenciadorMetronomo::atualizarPonteiro()
{
    const int pulsosPorBatida = Metronomo::getInstancia()->getPulsosPorBatida();
    const int k = contadorPulsos;
    const int x = sentidoPonteiro ? pulsosPorBatida / 2 - k : k - pulsosPorBatida / 2;
    deslocamentoPonteiro = static_cast<int>(x + 0.5);
    anguloPonteiro = static_cast<int>(static_cast<double>(deslocamentoPonteiro) / pulsosPorBatida * 90 + 0.5);
    const int intervaloDesenho = tempo < tempoPonteiroEconomico ? 8 : 32;
    if (k % intervaloDesenho == 0)
        FachadaGUI::getInstancia()->setAnguloPonteiro(anguloPonteiro);
}
