// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/FilaAgendada.h"
#include "midi/MapaQuadros.h"
#include "midi/RenderizadorAgendado.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Cronometro = std::chrono::steady_clock;

constexpr double taxa = 48000;
constexpr int quadrosPorBuffer = 256;

// The moment of a frame in a stream that started at inicio, to the nanosecond.
Cronometro::time_point momentoDe(Cronometro::time_point inicio, double quadro)
{
    return inicio + std::chrono::nanoseconds(std::llround(quadro / taxa * 1e9));
}

// How late the turn of the n-th buffer comes: mostly up to 3 ms, now and then on time.
std::chrono::microseconds atrasoDe(std::int64_t n)
{
    return n % 7 == 3 ? 0us : std::chrono::microseconds(100 + (n * 37) % 3000);
}

// Late turns do not move the map off the ones that came on time.
TEST(MapaQuadros, atrasosNaoDeslocamOsQuadros)
{
    MapaQuadros mapa(taxa);
    const Cronometro::time_point inicio = Cronometro::now();
    for (int n = 0; n < 200; ++n) {
        const std::int64_t quadro = n * quadrosPorBuffer;
        mapa.observar(momentoDe(inicio, static_cast<double>(quadro)) + atrasoDe(n), quadro);
    }
    EXPECT_NEAR(mapa.quadroDe(momentoDe(inicio, 60000.5)), 60000.5, 1e-3);
}

// A stream that lost 5 ms (a skipped cycle) is followed again within a tenth
// of a second.
TEST(MapaQuadros, segueUmFluxoQuePerdeuTempo)
{
    MapaQuadros mapa(taxa);
    const Cronometro::time_point inicio = Cronometro::now();
    std::int64_t quadro = 0;
    const auto observarAte = [&](double segundos, std::chrono::microseconds perdido) {
        for (; quadro < static_cast<std::int64_t>(segundos * taxa); quadro += quadrosPorBuffer)
            mapa.observar(momentoDe(inicio, static_cast<double>(quadro)) + perdido, quadro);
    };
    observarAte(2, 0us);
    EXPECT_NEAR(mapa.quadroDe(momentoDe(inicio, 96000)), 96000, 1e-3);
    observarAte(2.1, 5000us);
    EXPECT_NEAR(mapa.quadroDe(momentoDe(inicio, 110000) + 5ms), 110000, 1e-3);
}

// The only turn that came on time leaves the window; every later one came
// 150 us late. The map goes over to them without moving any two moments a
// quarter of a second apart by more than about 25 us (1.3 samples) against each other.
TEST(MapaQuadros, oTurnoMaisCedoQueSaiNaoDeslocaOsCliques)
{
    MapaQuadros mapa(taxa);
    const Cronometro::time_point inicio = Cronometro::now();
    const double atrasoQuadros = 150e-6 * taxa;
    std::vector<double> desvios;  // map minus the true frame, every 250 ms
    for (std::int64_t quadro = 0; quadro < 4 * taxa; quadro += quadrosPorBuffer) {
        const auto atraso = quadro == 0 ? 0us : 150us;
        mapa.observar(momentoDe(inicio, static_cast<double>(quadro)) + atraso, quadro);
        if (quadro % 12000 < quadrosPorBuffer)
            desvios.push_back(mapa.quadroDe(momentoDe(inicio, static_cast<double>(quadro))) - quadro);
    }
    for (std::size_t i = 1; i < desvios.size(); ++i)
        EXPECT_LE(std::abs(desvios[i] - desvios[i - 1]), 1.3) << "at " << i * 0.25 << " s";
    EXPECT_NEAR(desvios.back(), -atrasoQuadros, 1e-3);
}

// A real FluidSynth synthesizer rendered buffer by buffer, as an audio driver
// would, at exact moments; no driver and no sound card.
// Buffers of the size a JACK server gives, and of sizes a PulseAudio server
// asks for, which are no multiple of the synthesizer's block.
class Renderizador : public ::testing::TestWithParam<int> {
protected:
    const int quadrosPorPedido = GetParam();
    struct Liberar {
        void operator()(fluid_settings_t* c) const { delete_fluid_settings(c); }
        void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
    };

    std::unique_ptr<fluid_settings_t, Liberar> configuracao{new_fluid_settings()};
    std::unique_ptr<fluid_synth_t, Liberar> sintetizador;
    std::unique_ptr<RenderizadorAgendado> renderizador;
    const Cronometro::time_point inicio = Cronometro::now();
    std::vector<float> esquerda;

    void SetUp() override
    {
        fluid_settings_setnum(configuracao.get(), "synth.sample-rate", taxa);
        fluid_settings_setint(configuracao.get(), "synth.reverb.active", 0);
        fluid_settings_setint(configuracao.get(), "synth.chorus.active", 0);
        sintetizador.reset(new_fluid_synth(configuracao.get()));
        ASSERT_NE(fluid_synth_sfload(sintetizador.get(), "/usr/share/sounds/sf2/TimGM6mb.sf2", 1), FLUID_FAILED);
        renderizador = std::make_unique<RenderizadorAgendado>(sintetizador.get(), taxa);
    }

    // Renders whole buffers up to the frame, each told the moment its first frame sounds.
    void renderizarAte(double quadroFinal)
    {
        std::vector<float> direita(quadrosPorPedido);
        while (static_cast<double>(esquerda.size()) < quadroFinal) {
            const std::size_t inicioBuffer = esquerda.size();
            esquerda.resize(inicioBuffer + quadrosPorPedido, 0.0f);
            std::fill(direita.begin(), direita.end(), 0.0f);
            float* saidas[] = {esquerda.data() + inicioBuffer, direita.data()};
            ASSERT_EQ(renderizador->renderizar(quadrosPorPedido, 0, nullptr, 2, saidas,
                                               momentoDe(inicio, static_cast<double>(inicioBuffer))),
                      FLUID_OK);
        }
    }

    void clique(double quadro, bool doPulso = false)
    {
        renderizador->agendar({{0x99, 42, 127}, momentoDe(inicio, quadro), doPulso});
    }

    // The first clearly sounding frame at or after de.
    static std::size_t somDesde(const std::vector<float>& som, std::size_t de)
    {
        while (de < som.size() && std::abs(som[de]) < 1e-3f)
            ++de;
        return de;
    }
    std::size_t somDesde(std::size_t de) const { return somDesde(esquerda, de); }

    // The first frame of the stream that differs from the same clicks
    // rendered straight by FluidSynth, on a synthesizer of its own, starting
    // at the given frames: the stream's size when none does.
    std::size_t primeiraDiferenca(const std::vector<std::size_t>& cliques) const
    {
        const std::unique_ptr<fluid_synth_t, Liberar> proprio(new_fluid_synth(configuracao.get()));
        fluid_synth_sfload(proprio.get(), "/usr/share/sounds/sf2/TimGM6mb.sf2", 1);
        std::vector<float> som(esquerda.size()), direita(esquerda.size());
        std::size_t feitos = 0;
        const auto ate = [&](std::size_t quadro) {
            float* saidas[] = {som.data() + feitos, direita.data() + feitos};
            fluid_synth_process(proprio.get(), static_cast<int>(quadro - feitos), 2, saidas, 2, saidas);
            feitos = quadro;
        };
        for (std::size_t clique : cliques) {
            ate(clique);
            fluid_synth_noteon(proprio.get(), 9, 42, 127);
        }
        ate(som.size());
        return static_cast<std::size_t>(std::mismatch(esquerda.begin(), esquerda.end(), som.begin()).first
                                        - esquerda.begin());
    }
};

std::size_t inicioDoBloco(std::size_t quadro)
{
    return (quadro + 63) / 64 * 64;
}

// Each click starts in the 64-frame block nearest to its moment, not at the
// start of the buffer in which its moment falls.
TEST_P(Renderizador, cadaCliqueComecaNoBlocoMaisProximo)
{
    renderizarAte(quadrosPorPedido);
    clique(10200.0);   // block 159.38: 10176, in the buffer that starts at 9984
    clique(100030.0);  // block 1562.97, once the first has died away: 100032, buffer 99840
    renderizarAte(120000);
    const std::size_t primeiro = somDesde(0);
    EXPECT_GE(primeiro, 10176u);
    EXPECT_LT(primeiro, 10176u + 64);
    // Through the silence between the two, which is not rendered, the
    // synthesizer's blocks still begin where the stream's do: the stream is
    // what FluidSynth renders straight, to the sample.
    EXPECT_EQ(primeiraDiferenca({10176, 100032}), esquerda.size());
}

// A message whose moment has passed starts in the next buffer rendered, with
// the synthesizer's next block.
TEST_P(Renderizador, mensagemAtrasadaSaiNoProximoBuffer)
{
    renderizarAte(4096);
    const std::size_t proximoBuffer = esquerda.size();
    clique(1000.0);
    renderizarAte(8192);
    EXPECT_GE(somDesde(0), proximoBuffer);
    EXPECT_EQ(primeiraDiferenca({inicioDoBloco(proximoBuffer)}), esquerda.size());
}

// A withdrawal takes the tick messages from its moment on, even those already
// handed to the audio thread, and leaves the others: a message sent outside a
// tick, and the ticks before it.
TEST_P(Renderizador, retiradaLevaSoOsPulsosDesdeSeuMomento)
{
    clique(4000.0, true);
    clique(60000.0, true);
    clique(110000.0, false);
    clique(170000.0, true);
    renderizarAte(8192);  // the audio thread has taken in all four
    renderizador->retirar(momentoDe(inicio, 50000.0));
    renderizarAte(220000);
    EXPECT_LT(somDesde(0), 4000u + 64);
    const std::size_t depoisDaRetirada = somDesde(56000);
    EXPECT_GE(depoisDaRetirada, 110000u) << "the tick at 60000 was withdrawn";
    EXPECT_LT(depoisDaRetirada, 110000u + 64);
    EXPECT_EQ(somDesde(160000), esquerda.size()) << "the tick at 170000 was withdrawn";
    EXPECT_TRUE(renderizador->vazio());
}

// The sender and the audio thread on threads of their own, the sender faster
// than the reader takes: every message comes out once, in order, and a
// message that found the queue full is counted, never half written.
INSTANTIATE_TEST_SUITE_P(Buffers, Renderizador, ::testing::Values(256, 1000, 941));

TEST(FilaAgendada, remetenteELeitorEmLinhasProprias)
{
    FilaAgendada fila;
    constexpr int mensagens = 20000;
    const Cronometro::time_point inicio = Cronometro::now();
    std::vector<int> recebidas;
    std::atomic<bool> terminou{false};
    std::thread leitor([&] {
        while (true) {
            const bool ultimaVolta = terminou.load();
            fila.receber();
            while (const EventoAgendado* evento = fila.frente()) {
                recebidas.push_back(static_cast<int>((evento->quando - inicio).count()));
                fila.removerFrente();
            }
            if (ultimaVolta)
                return;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int i = 0; i < mensagens; ++i)
        fila.inserir({{0x99, 42, 127}, inicio + Cronometro::duration(i), false});
    terminou = true;
    leitor.join();
    ASSERT_FALSE(recebidas.empty());
    for (std::size_t i = 1; i < recebidas.size(); ++i)
        ASSERT_LT(recebidas[i - 1], recebidas[i]) << "out of order at " << i;
    EXPECT_EQ(recebidas.size() + fila.perdidas(), static_cast<std::size_t>(mensagens));
    EXPECT_TRUE(fila.vazia());
}

}  // namespace
