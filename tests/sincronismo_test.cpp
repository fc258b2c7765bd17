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
// one period apart from tick to tick, however late each was handled; outside a
// tick, by the moment of sending. Both one output latency later.
TEST_F(TimerSync, pulsoDaAoEnvioSeuPrazo)
{
    std::vector<Cronometro::time_point> horarios;
    sync.OnMidiBeat = [&](TMaxMidiSync*) {
        horarios.push_back(HorarioEnvio::agora());
        // A slow handler must not shift the ticks after it.
        std::this_thread::sleep_for(1500us);
    };
    ASSERT_TRUE(sync.Open());
    sync.SetTempo(1000);
    const Cronometro::time_point inicio = Cronometro::now();
    sync.Start();
    EXPECT_TRUE(esperarAte([&] { return horarios.size() >= 10; }, 10000));
    sync.Stop();
    ASSERT_GE(horarios.size(), 10u);
    EXPECT_GE(horarios[0], inicio + 1ms + HorarioEnvio::latencia);
    for (std::size_t n = 1; n < horarios.size(); ++n)
        EXPECT_EQ(horarios[n] - horarios[0], 1ms * n) << "tick " << n;

    const Cronometro::time_point antes = Cronometro::now();
    const Cronometro::time_point foraDoPulso = HorarioEnvio::agora();
    EXPECT_GE(foraDoPulso, antes + HorarioEnvio::latencia);
    EXPECT_LE(foraDoPulso, Cronometro::now() + HorarioEnvio::latencia);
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

// Every tick comes at or after its own deadline, start + n x period, which it
// carries, and never more of them than deadlines have passed.
TEST(RelogioSync, prazosAbsolutos)
{
    constexpr auto periodo = 700us;
    std::mutex mutex;
    std::vector<std::pair<Cronometro::time_point, Cronometro::time_point>> pulsos;  // deadline, arrival
    RelogioSync relogio([&](Cronometro::time_point prazo) {
        std::lock_guard trava(mutex);
        pulsos.emplace_back(prazo, Cronometro::now());
    });
    relogio.definirPeriodo(periodo);
    const Cronometro::time_point antes = Cronometro::now();
    relogio.iniciar();
    std::this_thread::sleep_for(150ms);
    relogio.parar();
    const Cronometro::time_point depois = Cronometro::now();

    std::lock_guard trava(mutex);
    ASSERT_GT(pulsos.size(), 10u);
    EXPECT_LE(pulsos.size(), static_cast<std::size_t>((depois - antes) / periodo));
    EXPECT_GE(pulsos[0].first, antes + periodo);
    for (std::size_t n = 0; n < pulsos.size(); ++n) {
        EXPECT_EQ(pulsos[n].first - pulsos[0].first, periodo * n) << "tick " << n;
        EXPECT_GE(pulsos[n].second, pulsos[n].first) << "tick " << n;
    }
}

TEST(RelogioSync, novoPeriodoContaDoUltimoPrazo)
{
    std::atomic<int> pulsos = 0;
    RelogioSync relogio([&](Cronometro::time_point) { ++pulsos; });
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
