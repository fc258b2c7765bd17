// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/ErroMaxMidi.h"
#include "apoio/Esperar.h"
#include "midi/HorarioEnvio.h"
#include "midi/MaxMidi.h"
#include "midi/MaxMidiSync.h"
#include "midi/RelogioSync.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Cronometro = std::chrono::steady_clock;

class TimerSync : public ::testing::Test {
protected:
    TMaxMidi maxMidi;
    TMaxMidiSync sync;
    int pulsos = 0;

    void SetUp() override
    {
        sync.SetMaxMidi(&maxMidi);
        sync.OnMidiBeat = [this](TMaxMidiSync* remetente) {
            EXPECT_EQ(remetente, &sync);
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            ++pulsos;
        };
    }
};

TEST_F(TimerSync, pulsosChegamNaLinhaQueCriouOTimer)
{
    ASSERT_TRUE(sync.Open());
    EXPECT_TRUE(sync.IsOpen());
    EXPECT_TRUE(sync.SetTempo(1000));
    sync.Start();
    EXPECT_TRUE(sync.IsRunning());
    EXPECT_TRUE(esperarAte([&] { return pulsos >= 20; }, 10000));
    sync.Stop();
    EXPECT_FALSE(sync.IsRunning());
}

TEST_F(TimerSync, nenhumPulsoDepoisDoStop)
{
    ASSERT_TRUE(sync.Open());
    sync.SetTempo(200);
    sync.Start();
    // The loop does not run meanwhile, so the ticks of these 30 ms wait in the queue.
    std::this_thread::sleep_for(30ms);
    sync.Stop();
    processarEventos(50);
    EXPECT_EQ(pulsos, 0);

    // A new start delivers again.
    sync.Start();
    EXPECT_TRUE(esperarAte([&] { return pulsos >= 3; }, 10000));
    sync.Stop();
    const int aoParar = pulsos;
    processarEventos(20);
    EXPECT_EQ(pulsos, aoParar);
}

// While a tick is handled, what it sends is timed by the tick's own deadline:
// one period apart from tick to tick, however early or late each was handled;
// outside a tick, by the moment of sending. Ticks come ahead of their deadline.
TEST_F(TimerSync, pulsoDaAoEnvioSeuPrazo)
{
    std::vector<std::pair<Cronometro::time_point, Cronometro::time_point>> pulsos;  // deadline, handled
    sync.OnMidiBeat = [&](TMaxMidiSync*) {
        pulsos.emplace_back(HorarioEnvio::agora(), Cronometro::now());
        // A slow tick must not shift the ticks after it.
        if (pulsos.size() % 10 == 0)
            std::this_thread::sleep_for(1500us);
    };
    ASSERT_TRUE(sync.Open());
    sync.SetTempo(1000);
    const Cronometro::time_point inicio = Cronometro::now();
    sync.Start();
    EXPECT_TRUE(esperarAte([&] { return pulsos.size() >= 400; }, 10000));
    sync.Stop();
    ASSERT_GE(pulsos.size(), 400u);
    EXPECT_GE(pulsos[0].first, inicio + 1ms);
    std::size_t adiantados = 0;
    for (std::size_t n = 0; n < pulsos.size(); ++n) {
        EXPECT_EQ(pulsos[n].first - pulsos[0].first, 1ms * n) << "tick " << n;
        EXPECT_GE(pulsos[n].second, pulsos[n].first - RelogioSync::antecedenciaPadrao - RelogioSync::lotePadrao)
            << "tick " << n << " came earlier than the lookahead";
        adiantados += pulsos[n].second < pulsos[n].first;
    }
    EXPECT_GT(adiantados, 0u) << "no tick came ahead of its deadline";

    const Cronometro::time_point antes = Cronometro::now();
    const Cronometro::time_point foraDoPulso = HorarioEnvio::agora();
    EXPECT_FALSE(HorarioEnvio::prazoEmCurso());
    EXPECT_GE(foraDoPulso, antes);
    EXPECT_LE(foraDoPulso, Cronometro::now());
}

// A handler that stops the timer ends the run of ticks it was handed with.
TEST_F(TimerSync, stopNoMeioDeUmLoteEncerraOLote)
{
    sync.OnMidiBeat = [&](TMaxMidiSync*) {
        if (++pulsos == 3)
            sync.Stop();
    };
    ASSERT_TRUE(sync.Open());
    sync.SetTempo(1000);  // dozens of ticks in every run
    sync.Start();
    processarEventos(300);
    EXPECT_EQ(pulsos, 3);
}

TEST_F(TimerSync, startSemAbrirFalha)
{
    EXPECT_EQ(erroMaxMidi([&] { sync.Start(); }), "sync not open");
    EXPECT_FALSE(sync.IsRunning());
    sync.Stop();  // on a closed timer: nothing
    EXPECT_FALSE(sync.IsOpen());
}

TEST_F(TimerSync, fecharDeixaFechadoEParado)
{
    ASSERT_TRUE(sync.Open());
    EXPECT_TRUE(sync.Open());  // open already: nothing changes
    sync.Start();
    sync.Close();
    EXPECT_FALSE(sync.IsOpen());
    EXPECT_FALSE(sync.IsRunning());
    processarEventos(20);
    EXPECT_EQ(pulsos, 0);
}

TEST_F(TimerSync, periodoZeroRecusado)
{
    EXPECT_FALSE(sync.SetTempo(0));
}

TEST(TimerSyncSemLoader, abrirFalha)
{
    TMaxMidiSync sync;
    EXPECT_EQ(erroMaxMidi([&] { sync.Open(); }), "No MaxMidi");
    EXPECT_FALSE(sync.IsOpen());
}

// Every tick carries its own deadline, start + n x period; it comes no earlier
// than the lookahead and the batch before it, and in runs: fewer deliveries than ticks.
TEST(RelogioSync, prazosAbsolutosEmLotes)
{
    constexpr auto periodo = 700us;
    constexpr auto antecedencia = 30ms;
    constexpr auto lote = 5ms;
    std::mutex mutex;
    std::vector<std::pair<Cronometro::time_point, Cronometro::time_point>> pulsos;  // deadline, handed out
    int entregas = 0;
    RelogioSync relogio(
        [&](const LotePulsos& lotePulsos) {
            std::lock_guard trava(mutex);
            ++entregas;
            for (int i = 0; i < lotePulsos.quantos; ++i)
                pulsos.emplace_back(lotePulsos.prazo(i), Cronometro::now());
        },
        antecedencia, lote);
    relogio.definirPeriodo(periodo);
    const Cronometro::time_point antes = Cronometro::now();
    relogio.iniciar();
    std::this_thread::sleep_for(150ms);
    relogio.parar();
    const Cronometro::time_point depois = Cronometro::now();

    std::lock_guard trava(mutex);
    ASSERT_GT(pulsos.size(), 10u);
    EXPECT_LE(pulsos.size(), static_cast<std::size_t>((depois + antecedencia + lote - antes) / periodo));
    EXPECT_LT(entregas, static_cast<int>(pulsos.size()) / 3);
    EXPECT_GE(pulsos[0].first, antes + periodo);
    for (std::size_t n = 0; n < pulsos.size(); ++n) {
        EXPECT_EQ(pulsos[n].first - pulsos[0].first, periodo * n) << "tick " << n;
        EXPECT_GE(pulsos[n].second, pulsos[n].first - antecedencia - lote) << "tick " << n;
    }
}

TEST(RelogioSync, novoPeriodoContaDoUltimoPrazo)
{
    std::atomic<int> pulsos = 0;
    RelogioSync relogio([&](const LotePulsos& lote) { pulsos += lote.quantos; });
    relogio.definirPeriodo(1h);
    relogio.iniciar();
    relogio.definirPeriodo(1ms);
    const Cronometro::time_point limite = Cronometro::now() + 10s;
    while (pulsos < 5 && Cronometro::now() < limite)
        std::this_thread::sleep_for(1ms);
    relogio.parar();
    EXPECT_GE(pulsos, 5);
}

}  // namespace
