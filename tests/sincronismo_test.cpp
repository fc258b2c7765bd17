#include "apoio/Esperar.h"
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
using Relogio = std::chrono::steady_clock;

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

TEST_F(TimerSync, startSemAbrirFalha)
{
    try {
        sync.Start();
        FAIL() << "Start on a closed timer must fail";
    } catch (const EMaxMidiException& erro) {
        EXPECT_STREQ(erro.what(), "sync not open");
    }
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
    try {
        sync.Open();
        FAIL() << "Open without a loader must fail";
    } catch (const EMaxMidiException& erro) {
        EXPECT_STREQ(erro.what(), "No MaxMidi");
    }
    EXPECT_FALSE(sync.IsOpen());
}

// Every tick comes at or after its own deadline, start + n x period, and never
// more of them than deadlines have passed.
TEST(RelogioSync, prazosAbsolutos)
{
    constexpr auto periodo = 700us;
    std::mutex mutex;
    std::vector<Relogio::time_point> momentos;
    RelogioSync relogio([&] {
        std::lock_guard trava(mutex);
        momentos.push_back(Relogio::now());
    });
    relogio.definirPeriodo(periodo);
    const Relogio::time_point antes = Relogio::now();
    relogio.iniciar();
    std::this_thread::sleep_for(150ms);
    relogio.parar();
    const Relogio::time_point depois = Relogio::now();

    std::lock_guard trava(mutex);
    ASSERT_GT(momentos.size(), 10u);
    EXPECT_LE(momentos.size(), static_cast<std::size_t>((depois - antes) / periodo));
    for (std::size_t n = 0; n < momentos.size(); ++n)
        EXPECT_GE(momentos[n], antes + periodo * (n + 1)) << "tick " << n;
}

TEST(RelogioSync, novoPeriodoContaDoUltimoPrazo)
{
    std::atomic<int> pulsos = 0;
    RelogioSync relogio([&] { ++pulsos; });
    relogio.definirPeriodo(1h);
    relogio.iniciar();
    relogio.definirPeriodo(1ms);
    const Relogio::time_point limite = Relogio::now() + 10s;
    while (pulsos < 5 && Relogio::now() < limite)
        std::this_thread::sleep_for(1ms);
    relogio.parar();
    EXPECT_GE(pulsos, 5);
}

}  // namespace
