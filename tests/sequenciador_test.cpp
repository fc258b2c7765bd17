// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/MotorNoJack.h"
#include "apoio/BytesMidi.h"
#include "apoio/Esperar.h"
#include "apoio/VisorGravado.h"
#include "engine/Compassos.h"
#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "midi/SaidaMIDI.h"
#include "ui/FachadaGUI.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>
#include <thread>

namespace {

using Tipo = VisorGravado::Tipo;

const BytesMidi chimbal{0x99, 0x2A, 0x7F};
const BytesMidi bumbo{0x99, 0x24, 0x7F};

SequenciadorMetronomo* sequenciador()
{
    return SequenciadorMetronomo::getInstancia();
}

void definirCompasso(int batidas, int unidade)
{
    Metronomo::getInstancia()->setCompasso(batidas, unidade);
}

void pulsar(int vezes)
{
    for (int i = 0; i < vezes; ++i)
        sequenciador()->processarPulso();
}

struct Periodo {
    int bpm;
    long microssegundos;
    friend void PrintTo(const Periodo& caso, std::ostream* saida) { *saida << caso.bpm; }
};

class PeriodoPulso : public ::testing::TestWithParam<Periodo> {};

TEST_P(PeriodoPulso, arredondadoAoMicrossegundo)
{
    const double periodo = sequenciador()->periodoPulso(GetParam().bpm);
    EXPECT_DOUBLE_EQ(periodo, 1250000.0 / GetParam().bpm);
    EXPECT_EQ(static_cast<long>(periodo + 0.5), GetParam().microssegundos);
}

INSTANTIATE_TEST_SUITE_P(Tabela, PeriodoPulso,
                         ::testing::Values(Periodo{30, 41667}, Periodo{60, 20833}, Periodo{100, 12500},
                                           Periodo{120, 10417}, Periodo{135, 9259}, Periodo{180, 6944},
                                           Periodo{240, 5208}),
                         [](const auto& info) { return std::to_string(info.param.bpm); });

struct Ponteiro {
    const char* nome;
    int batidas;
    int unidade;
    int tempo;
    std::vector<int> angulos;  // drawn during two beats: one each way
    friend void PrintTo(const Ponteiro& caso, std::ostream* saida) { *saida << caso.nome; }
};

class AnguloPonteiro : public ::testing::TestWithParam<Ponteiro> {};

TEST_P(AnguloPonteiro, desenhadoNosPulsosDaRegra)
{
    const Ponteiro& caso = GetParam();
    definirCompasso(caso.batidas, caso.unidade);
    sequenciador()->setTempo(caso.tempo);
    sequenciador()->limpar();
    VisorGravado visor;
    pulsar(2 * Metronomo::getInstancia()->getPulsosPorBatida());
    EXPECT_EQ(visor.angulos(), caso.angulos);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, AnguloPonteiro,
    ::testing::Values(
        Ponteiro{"semiminima120", 4, 4, 120, {45, 30, 15, 0, -12, -27, -42, -27, -12, 0, 15, 30}},
        Ponteiro{"semiminima179", 4, 4, 179, {45, 30, 15, 0, -12, -27, -42, -27, -12, 0, 15, 30}},
        Ponteiro{"semiminima180", 4, 4, 180, {45, -12, -42, 15}},
        Ponteiro{"semiminima240", 3, 4, 240, {45, -12, -42, 15}},
        Ponteiro{"colcheia120", 3, 8, 120, {45, 15, -10, -40, -10, 15}},
        Ponteiro{"colcheia180", 6, 8, 180, {45, -40}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Tempo, zeroENegativosNaoMudamNada)
{
    definirCompasso(4, 4);
    sequenciador()->setTempo(200);
    sequenciador()->setTempo(0);
    sequenciador()->setTempo(-30);
    VisorGravado visor;
    pulsar(48);
    EXPECT_EQ(visor.angulos().size(), 2u) << "the tempo is still 200";

    sequenciador()->setTempo(179);
    visor.notificacoes.clear();
    pulsar(48);
    EXPECT_EQ(visor.angulos().size(), 6u);
}

// Which notifications of the beat and bar lamps each tick makes, numbered from the start.
std::vector<std::pair<int, VisorGravado::Notificacao>> indicadoresPorPulso(int pulsos)
{
    std::vector<std::pair<int, VisorGravado::Notificacao>> vistos;
    VisorGravado visor;
    int pulso = 0;
    visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
        if (notificacao.tipo == Tipo::batida || notificacao.tipo == Tipo::compasso)
            vistos.push_back({pulso, notificacao});
    };
    for (pulso = 1; pulso <= pulsos; ++pulso)
        sequenciador()->processarPulso();
    return vistos;
}

// In "3/8" a beat is 24 ticks, half a quarter note; the indicators show at each
// beat, the bar one at every third, and both go dark on the 20th tick of a beat.
TEST(Indicadores, compassoTresPorOito)
{
    definirCompasso(3, 8);
    sequenciador()->limpar();
    const VisorGravado::Notificacao batida{Tipo::batida, 1}, compasso{Tipo::compasso, 1},
        apagaBatida{Tipo::batida, 0}, apagaCompasso{Tipo::compasso, 0};
    EXPECT_EQ(indicadoresPorPulso(72),
              (std::vector<std::pair<int, VisorGravado::Notificacao>>{
                  {20, apagaBatida}, {20, apagaCompasso}, {24, batida},
                  {44, apagaBatida}, {44, apagaCompasso}, {48, batida},
                  {68, apagaBatida}, {68, apagaCompasso}, {72, batida}, {72, compasso}}));
}

TEST(Indicadores, compassoQuatroPorQuatro)
{
    definirCompasso(4, 4);
    sequenciador()->limpar();
    std::vector<int> batidas;
    for (const auto& [pulso, notificacao] : indicadoresPorPulso(192)) {
        if (notificacao.valor == 1)
            batidas.push_back(notificacao.tipo == Tipo::compasso ? -pulso : pulso);
    }
    EXPECT_EQ(batidas, (std::vector<int>{48, 96, 144, 192, -192}));
}

// The beat row is told of every beat, silent ones too, on the tick that
// sounds it: after a start beat 2 (index 1) first, the accent, index 0, last.
TEST(Indicadores, linhaDeBatidasNomeiaABatidaQueSoa)
{
    using Vistas = std::vector<std::pair<int, int>>;
    for (const auto& [batidas, unidade, acentos, esperadas] :
         {std::tuple{4, 4, u"X..o", Vistas{{48, 1}, {96, 2}, {144, 3}, {192, 0}}},
          std::tuple{6, 8, u"X.o...", Vistas{{24, 1}, {48, 2}, {72, 3}, {96, 4}, {120, 5}, {144, 0}}}}) {
        definirCompasso(batidas, unidade);
        Metronomo::getInstancia()->setAcentos(batidas, pulsosPorBatidaDe(unidade), *Acentos::deTexto(acentos));
        sequenciador()->limpar();
        VisorGravado visor;
        Vistas vistas;
        int pulso = 0;
        visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
            if (notificacao.tipo == Tipo::batidaAtual)
                vistas.push_back({pulso, notificacao.valor});
        };
        for (pulso = 1; pulso <= esperadas.back().first; ++pulso)
            sequenciador()->processarPulso();
        EXPECT_EQ(vistas, esperadas) << batidas << "/" << unidade;
    }
}

TEST(FachadaGUI, semVisorNadaAcontece)
{
    FachadaGUI::getInstancia()->setAnguloPonteiro(30);
    FachadaGUI::getInstancia()->setBatidaVisivel(true);
    FachadaGUI::getInstancia()->setCompassoVisivel(false);
    VisorGravado visor;
    FachadaGUI::getInstancia()->setAnguloPonteiro(-30);
    EXPECT_EQ(visor.angulos(), std::vector<int>{-30});
}

TEST(Sequenciador, umaSoInstancia)
{
    EXPECT_EQ(SequenciadorMetronomo::getInstancia(), SequenciadorMetronomo::getInstancia());
}

// The engine's clicks, recorded through the MIDI output of the process.
class Cliques : public MotorNoJack {
protected:
    // Runs the metronome at 240 quarter notes per minute until n messages came.
    std::vector<BytesMidi> tocar(std::size_t mensagens)
    {
        sequenciador()->setTempo(240);
        sequenciador()->limpar();
        sequenciador()->iniciar();
        EXPECT_TRUE(gravador->esperarMensagens(mensagens, 20000));
        sequenciador()->parar();
        std::vector<BytesMidi> bytes = bytesDe(gravador->mensagens());
        bytes.resize(std::min(bytes.size(), mensagens));
        return bytes;
    }
};

TEST_F(Cliques, quatroPorQuatroAcentuaCadaQuartaBatida)
{
    definirCompasso(4, 4);
    EXPECT_EQ(tocar(10), (std::vector<BytesMidi>{chimbal, chimbal, chimbal, bumbo, chimbal,
                                                 chimbal, chimbal, chimbal, bumbo, chimbal}));
}

TEST_F(Cliques, tresPorOitoAcentuaCadaTerceiraBatida)
{
    definirCompasso(3, 8);
    EXPECT_EQ(tocar(8), (std::vector<BytesMidi>{chimbal, chimbal, bumbo, chimbal, chimbal, chimbal,
                                                bumbo, chimbal}));
}

TEST_F(Cliques, iniciarDuasVezesNaoMudaNada)
{
    definirCompasso(2, 4);
    sequenciador()->setTempo(240);
    sequenciador()->limpar();
    sequenciador()->iniciar();
    sequenciador()->iniciar();
    ASSERT_TRUE(gravador->esperarMensagens(6, 20000));
    sequenciador()->parar();
    processarEventos(100);
    const std::size_t aoParar = gravador->mensagens().size();
    processarEventos(600);
    EXPECT_EQ(gravador->mensagens().size(), aoParar) << "one stop ends the clicks";
    std::vector<BytesMidi> bytes = bytesDe(gravador->mensagens());
    bytes.resize(6);
    EXPECT_EQ(bytes, (std::vector<BytesMidi>{chimbal, bumbo, chimbal, chimbal, bumbo, chimbal}));
}

// A new signature mid-beat: the next click comes one whole beat of the new
// length later, and the bar count starts again.
TEST_F(Cliques, mudancaDeCompassoRecomecaOCompasso)
{
    definirCompasso(4, 4);
    sequenciador()->limpar();
    pulsar(2 * 48 + 10);
    definirCompasso(3, 8);
    sequenciador()->limpar();
    std::vector<int> batidas;
    for (const auto& [pulso, notificacao] : indicadoresPorPulso(3 * 24)) {
        if (notificacao.tipo == Tipo::batida && notificacao.valor == 1)
            batidas.push_back(pulso);
    }
    EXPECT_EQ(batidas, (std::vector<int>{24, 48, 72}));
    ASSERT_TRUE(gravador->esperarMensagens(6, 5000));
    EXPECT_EQ(bytesDe(gravador->mensagens()),
              (std::vector<BytesMidi>{chimbal, chimbal, chimbal, chimbal, bumbo, chimbal}));
}

// Stopping and starting again restarts the counts but not the needle's swing.
TEST_F(Cliques, pararEIniciarMantemOSentidoDoPonteiro)
{
    definirCompasso(4, 4);
    sequenciador()->setTempo(240);
    sequenciador()->limpar();
    VisorGravado visor;
    bool parou = false;
    std::optional<std::size_t> angulosAoParar;
    visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
        // Stopped during the first beat's tick, which then turns the needle round.
        if (notificacao.tipo == Tipo::batida && notificacao.valor == 1 && !parou) {
            sequenciador()->parar();
            parou = true;
            // A main thread late by whole ticks (as under a sanitizer) goes on
            // to show, in this same turn, what had already sounded before the
            // stop; nothing may come after that.
            QTimer::singleShot(0, [&] { angulosAoParar = visor.angulos().size(); });
        }
    };
    sequenciador()->iniciar();
    ASSERT_TRUE(esperarAte([&] { return angulosAoParar.has_value(); }, 20000));
    const std::vector<int> angulos = visor.angulos();
    ASSERT_GE(angulos.size(), 2u);
    EXPECT_EQ(std::vector<int>(angulos.begin(), angulos.begin() + 2), (std::vector<int>{45, -12}));
    processarEventos(50);
    EXPECT_EQ(visor.angulos().size(), *angulosAoParar) << "no tick after the stop";

    visor.notificacoes.clear();
    sequenciador()->limpar();
    sequenciador()->iniciar();
    ASSERT_TRUE(esperarAte([&] { return !visor.angulos().empty(); }, 20000));
    sequenciador()->parar();
    EXPECT_EQ(visor.angulos().front(), -42);
}

// The clicks a test of a quarter note per second records, as JACK times.
class CliquesLentos : public Cliques {
protected:
    using Cronometro = std::chrono::steady_clock;

    // Starts the metronome at 60 quarter notes per minute in "4/4": the first
    // click is due 48 x 20833 us after the start, then one every 0.999984 s.
    Cronometro::time_point iniciarLento()
    {
        definirCompasso(4, 4);
        sequenciador()->setTempo(60);
        sequenciador()->limpar();
        const Cronometro::time_point inicio = Cronometro::now();
        sequenciador()->iniciar();
        return inicio;
    }

    // Runs the event loop until the moment, late by however long the loop is.
    static void rodarAte(Cronometro::time_point momento)
    {
        esperarAte([&] { return Cronometro::now() >= momento; }, 10000);
    }

    std::vector<double> temposCliques()
    {
        std::vector<double> tempos;
        for (const MensagemGravada& mensagem : gravador->mensagens()) {
            if (mensagem.bytes.size() == 3 && mensagem.bytes[0] == 0x99)
                tempos.push_back(mensagem.segundos);
        }
        return tempos;
    }
};

// The second click is due at 2 s and handed out a quarter second before; Stop
// at 1.9 s takes it back: nothing sounds or shows after the stop.
TEST_F(CliquesLentos, pararRetiraOQueFoiAgendadoAdiante)
{
    VisorGravado visor;
    const Cronometro::time_point inicio = iniciarLento();
    rodarAte(inicio + std::chrono::milliseconds(1900));
    sequenciador()->parar();
    processarEventos(1500);
    EXPECT_EQ(temposCliques().size(), 1u) << "a click of a tick taken back sounded";
    const auto batidas = std::count(visor.notificacoes.begin(), visor.notificacoes.end(),
                                    VisorGravado::Notificacao{Tipo::batida, 1});
    EXPECT_EQ(batidas, 1) << "a beat of a tick taken back was shown";
}

// A new tempo at 1.9 s: the click due at 2 s under the old tempo does not
// sound; the next one comes a few ticks of the new tempo later, and the one
// after it half a second on.
TEST_F(CliquesLentos, novoTempoNaoDeixaCliqueDoTempoAntigo)
{
    const Cronometro::time_point inicio = iniciarLento();
    rodarAte(inicio + std::chrono::milliseconds(1900));
    sequenciador()->setTempo(120);
    ASSERT_TRUE(gravador->esperarMensagens(3, 5000));
    const std::vector<double> cliques = temposCliques();
    ASSERT_GE(cliques.size(), 3u);
    EXPECT_LT(cliques[1] - cliques[0], 0.99) << "the old tempo's click sounded";
    EXPECT_NEAR(cliques[2] - cliques[1], 48 * 10417e-6, 0.03);
}

// A new signature at 1.9 s, with the clock running: the ticks handed out ahead
// are counted again in the new signature, so the next click comes one beat of
// the new length (24 ticks) after the last tick that was due, as if every tick
// had been handled at its deadline. The clock starts somewhere within the start
// call and the new count within the clear call: the click lies between the
// bounds these give.
TEST_F(CliquesLentos, novoCompassoContaDoUltimoPulsoVencido)
{
    const Cronometro::time_point antesDoInicio = iniciarLento();
    const Cronometro::time_point depoisDoInicio = Cronometro::now();
    rodarAte(antesDoInicio + std::chrono::milliseconds(1900));
    definirCompasso(3, 8);
    const auto antesDeLimpar = Cronometro::now();
    sequenciador()->limpar();
    const auto depoisDeLimpar = Cronometro::now();
    ASSERT_TRUE(gravador->esperarMensagens(2, 5000));
    const std::vector<double> cliques = temposCliques();
    ASSERT_GE(cliques.size(), 2u);
    const auto periodo = std::chrono::microseconds(20833);
    const auto intervaloEsperado = [&](Cronometro::duration decorrido) {
        return static_cast<double>(decorrido / periodo + 24 - 48) * 20833e-6;
    };
    // Handled again from zero: off by a whole quarter second otherwise.
    EXPECT_GE(cliques[1] - cliques[0], intervaloEsperado(antesDeLimpar - depoisDoInicio) - 0.03);
    EXPECT_LE(cliques[1] - cliques[0], intervaloEsperado(depoisDeLimpar - antesDoInicio) + 0.03);
}

// The display changes when the click sounds, at the tick's deadline, not when
// the tick was handled a quarter second before: the beat lamp lights, and the
// beat row lights beat 2 (index 1), the first beat after a start.
TEST_F(CliquesLentos, batidaMostradaNoPrazoDoSeuPulso)
{
    VisorGravado visor;
    std::optional<Cronometro::time_point> lampada, linha;
    int batidaDaLinha = -1;
    visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
        const Cronometro::time_point agora = Cronometro::now();
        if (notificacao == VisorGravado::Notificacao{Tipo::batida, 1} && !lampada)
            lampada = agora;
        if (notificacao.tipo == Tipo::batidaAtual && !linha) {
            linha = agora;
            batidaDaLinha = notificacao.valor;
        }
    };
    const Cronometro::time_point antes = iniciarLento();
    const Cronometro::time_point depois = Cronometro::now();
    ASSERT_TRUE(esperarAte([&] { return lampada && linha; }, 5000));
    EXPECT_EQ(batidaDaLinha, 1);
    const auto primeiroClique = std::chrono::microseconds(48 * 20833);
    for (const Cronometro::time_point mostrada : {*lampada, *linha}) {
        EXPECT_GE(mostrada, antes + primeiroClique - std::chrono::milliseconds(1)) << "shown before its click";
        // Half a beat: a display held for the next tick would be a beat late, and
        // a busy machine, a sanitizer's above all, delays the main thread by a few
        // hundred milliseconds now and then.
        EXPECT_LE(mostrada, depois + primeiroClique + std::chrono::milliseconds(500));
    }
}

// A main thread held up for 150 ms, again and again, moves no click: the ticks
// were handed out long before. (A skipped cycle of the dummy server shifts a
// click by a period or more, 5.3 ms; a late click would be off by up to 150 ms.)
TEST_F(Cliques, linhaPrincipalParadaNaoMoveCliques)
{
    definirCompasso(4, 4);
    sequenciador()->setTempo(240);
    sequenciador()->limpar();
    sequenciador()->iniciar();
    for (int parada = 0; parada < 8; ++parada) {
        processarEventos(170);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    sequenciador()->parar();
    std::vector<double> cliques;
    for (const MensagemGravada& mensagem : gravador->mensagens()) {
        // The accent's two notes are one click.
        if (mensagem.bytes.size() == 3 && mensagem.bytes[0] == 0x99 && mensagem.bytes[1] == 0x2A)
            cliques.push_back(mensagem.segundos);
    }
    ASSERT_GE(cliques.size(), 8u);
    for (std::size_t i = 1; i < cliques.size(); ++i)
        EXPECT_NEAR(cliques[i] - cliques[i - 1], 48 * 5208e-6, 0.03) << "interval " << i;
}

}  // namespace
