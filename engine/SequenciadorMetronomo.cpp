// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SequenciadorMetronomo.h"

#include "engine/Andamento.h"
#include "engine/Metronomo.h"
#include "midi/HorarioEnvio.h"
#include "midi/SaidaMIDI.h"
#include "ui/FachadaGUI.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int canalPercussao = 9;
// The indicators show for this many ticks after each beat.
constexpr int pulsosIndicadores = 20;
// From this tempo on the needle is redrawn less often, to spare the main thread.
constexpr int tempoPonteiroEconomico = 180;
// The count-in's own sound, the side stick, at the loudness of a normal beat.
constexpr std::array<int, 2> notasContagem = {37, -1};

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
        contagemRestante = 0;
    });
}

void SequenciadorMetronomo::prepararInicio(int tempoInicial)
{
    const Metronomo* metronomo = Metronomo::getInstancia();
    contagemRestante = metronomo->getContagem() * std::max(0, metronomo->getBatidasPorCompasso());
    compasso = 0;
    compassoMudo = false;
    tempoInicio = tempoInicial;
    tempoTreino = tempoInicial;
}

void SequenciadorMetronomo::refazer()
{
    reprocessarAdiantados([] {});
}

template <typename Recomeco>
void SequenciadorMetronomo::reprocessarAdiantados(Recomeco recomecar)
{
    const std::optional<PulsoAdiantado> primeiro = desfazerAdiantados();
    recomecar();
    if (!primeiro)
        return;
    // From the deadline of the tick before the first one undone, on the grid
    // it was handed out on: the clock hands them out again at their deadlines.
    tempo = primeiro->tempo;
    retomarDesde(primeiro->prazo - periodoTimer(tempo));
}

void SequenciadorMetronomo::retirarAdiantados()
{
    desfazerAdiantados();
}

SequenciadorMetronomo::Estado SequenciadorMetronomo::estado() const
{
    return {contadorPulsos, contadorBatidas, deslocamentoPonteiro, anguloPonteiro, sentidoPonteiro,
            batidaSoando,   contagemRestante, compasso,           compassoMudo,   tempoTreino};
}

void SequenciadorMetronomo::restaurar(const Estado& antes)
{
    contadorPulsos = antes.contadorPulsos;
    contadorBatidas = antes.contadorBatidas;
    deslocamentoPonteiro = antes.deslocamentoPonteiro;
    anguloPonteiro = antes.anguloPonteiro;
    sentidoPonteiro = antes.sentidoPonteiro;
    batidaSoando = antes.batidaSoando;
    contagemRestante = antes.contagemRestante;
    compasso = antes.compasso;
    compassoMudo = antes.compassoMudo;
    tempoTreino = antes.tempoTreino;
}

void SequenciadorMetronomo::esquecerVencidos()
{
    const Cronometro::time_point agora = Cronometro::now();
    while (!adiantados.empty() && adiantados.front().prazo <= agora)
        adiantados.pop_front();
}

std::optional<SequenciadorMetronomo::PulsoAdiantado> SequenciadorMetronomo::desfazerAdiantados()
{
    esquecerVencidos();
    if (adiantados.empty())
        return std::nullopt;
    const PulsoAdiantado primeiro = adiantados.front();
    restaurar(primeiro.antes);
    SaidaMIDI::getInstancia()->retirar(primeiro.prazo);
    FachadaGUI::getInstancia()->retirar(primeiro.prazo);
    adiantados.clear();
    return primeiro;
}

void SequenciadorMetronomo::processarPulso()
{
    Metronomo* metronomo = Metronomo::getInstancia();
    FachadaGUI* gui = FachadaGUI::getInstancia();

    // A tick from the clock may be taken back until its deadline comes.
    if (const std::optional<Cronometro::time_point> prazo = HorarioEnvio::prazoEmCurso()) {
        esquecerVencidos();
        adiantados.push_back({*prazo, tempo, estado()});
    }

    atualizarPonteiro();
    ++contadorPulsos;
    if (contadorPulsos == pulsosIndicadores) {
        gui->setBatidaVisivel(false);
        gui->setCompassoVisivel(false);
    }
    const int pulsosPorBatida = metronomo->getPulsosPorBatida();
    const int batidasPorCompasso = metronomo->getBatidasPorCompasso();
    if (contadorPulsos != pulsosPorBatida) {
        // A subdivision click belongs to the beat before it and is silent with it.
        if (batidaSoando >= 0 && metronomo->getSubdivisao().soaNoPulso(contadorPulsos, pulsosPorBatida)
            && metronomo->getNivel(batidaSoando) != NivelAcento::mudo)
            tocar(Som::subdivisao);
        return;
    }

    gui->setBatidaVisivel(true);
    if (contagemRestante > 0) {
        contar(batidasPorCompasso);
    } else {
        ++contadorBatidas;
        const bool fechaCompasso = contadorBatidas == batidasPorCompasso;
        if (fechaCompasso) {
            contadorBatidas = 0;
            comecarCompasso(batidasPorCompasso, pulsosPorBatida);
        }
        batidaSoando = contadorBatidas;
        tocarBatida();
        gui->setBatidaAtual(batidaSoando);
        if (fechaCompasso)
            gui->setCompassoVisivel(true);
    }
    contadorPulsos = 0;
    sentidoPonteiro = !sentidoPonteiro;
}

void SequenciadorMetronomo::contar(int batidasPorCompasso)
{
    // Counted as the bar's beats from the first, whatever the pattern.
    const int batida = (batidasPorCompasso - contagemRestante % batidasPorCompasso) % batidasPorCompasso;
    --contagemRestante;
    tocarNotas(notasContagem, Metronomo::getInstancia()->getSonoridade().velocidade(Som::normal));
    FachadaGUI::getInstancia()->setContagem(batida);
    // One beat after the count's last click comes beat 1.
    if (contagemRestante == 0)
        contadorBatidas = batidasPorCompasso - 1;
}

void SequenciadorMetronomo::comecarCompasso(int batidasPorCompasso, int pulsosPorBatida)
{
    ++compasso;
    compassoMudo = Metronomo::getInstancia()->getLacuna().muda(compasso, std::uniform_int_distribution(0, 99)(sorteador));
    seguirTreinador(batidasPorCompasso, pulsosPorBatida);
}

void SequenciadorMetronomo::seguirTreinador(int batidasPorCompasso, int pulsosPorBatida)
{
    const Treinador& treinador = Metronomo::getInstancia()->getTreinador();
    if (treinador.tipo() == Treinador::Tipo::desligado)
        return;
    // A tempo turned on the knob since the last step is where the trainer goes on from.
    if (std::lround(tempoTreino) != tempo)
        tempoTreino = tempo;
    const double minutos =
        static_cast<double>(batidasPorCompasso) * pulsosPorBatida * periodoTimer(tempo).count() / 60e6;
    tempoTreino = treinador.tempoDoCompasso(tempoTreino, tempoInicio, compasso, minutos);
    const int novo = std::clamp(static_cast<int>(std::lround(tempoTreino)), tempoMinimo, tempoMaximo);
    if (novo == tempo)
        return;
    // From this beat on: the next tick comes one new period after its deadline.
    tempo = novo;
    retomarDesde(HorarioEnvio::agora());
    FachadaGUI::getInstancia()->setTempoTocado(novo);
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
    // A muted bar sends nothing; the needle and the lamps go on.
    if (compassoMudo)
        return;
    const Sonoridade& sonoridade = Metronomo::getInstancia()->getSonoridade();
    tocarNotas(sonoridade.notas(som), sonoridade.velocidade(som));
}

void SequenciadorMetronomo::tocarNotas(const std::array<int, 2>& notas, int velocidade)
{
    if (velocidade == 0)
        return;
    SaidaMIDI* saida = SaidaMIDI::getInstancia();
    for (const int nota : notas) {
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
