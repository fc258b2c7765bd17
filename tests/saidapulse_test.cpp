// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/Engasgos.h"
#include "apoio/Esperar.h"
#include "apoio/GravadorMonitorPulse.h"
#include "apoio/InicioSons.h"
#include "apoio/ProcessoFilho.h"
#include "apoio/ServidorPipeWire.h"
#include "apoio/ServidorPulse.h"
#include "apoio/VisorGravado.h"
#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "midi/SaidaMIDI.h"
#include "midi/SaidaPulseAudio.h"

#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

enum class Servidor { pulseaudio, pipewire };

struct CasoSintese {
    const char* nome;
    Servidor servidor;
    std::chrono::milliseconds parada;  // how long the main thread is held at every beat shown
    friend void PrintTo(const CasoSintese& caso, std::ostream* saida) { *saida << caso.nome; }
};

std::unique_ptr<ServidorSom> iniciarServidor(Servidor qual)
{
    if (qual == Servidor::pipewire)
        return std::make_unique<ServidorPipeWire>();
    return std::make_unique<ServidorPulse>();
}

// The engine in "4/4" at 240 BPM until batidas beats have shown, the main
// thread held for parada at every beat shown but the last; false when they do
// not all come. A beat shows when its click sounds; the next one is a beat
// away, still to be rendered, and goes with the stop.
bool tocarBatidas(int batidas, std::chrono::milliseconds parada)
{
    Metronomo::getInstancia()->setCompasso(4, 4);
    SequenciadorMetronomo* sequenciador = SequenciadorMetronomo::getInstancia();
    sequenciador->setTempo(240);
    sequenciador->limpar();
    VisorGravado visor;
    int mostradas = 0;
    visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
        if (notificacao.tipo != VisorGravado::Tipo::batida || notificacao.valor != 1)
            return;
        if (++mostradas == batidas)
            sequenciador->parar();
        else
            std::this_thread::sleep_for(parada);
    };
    sequenciador->iniciar();
    return esperarAte([&] { return mostradas == batidas; }, 30000);
}

// The silence that parts two sounds: 50 ms, where clicks are 250 ms apart.
constexpr std::size_t pausaEntreCliques = ServidorSom::taxa / 20;

// The recording holds batidas clicks, each a beat at 240 BPM after the one
// before to within the synthesizer's 64-sample block and a few samples of
// onset detection (the accent's bass drum passes the threshold a little before
// the hi-hat alone).
void conferirCliques(const std::vector<float>& gravado, int batidas)
{
    constexpr double bloco = 64;
    constexpr double deteccao = 16;
    const std::vector<std::size_t> inicios = iniciosSons(gravado, pausaEntreCliques);
    ASSERT_EQ(inicios.size(), static_cast<std::size_t>(batidas)) << "every click sounds, and nothing else";
    const double ideal =
        48 * std::round(SequenciadorMetronomo::getInstancia()->periodoPulso(240)) * 1e-6 * ServidorSom::taxa;
    for (std::size_t k = 1; k < inicios.size(); ++k)
        EXPECT_NEAR(static_cast<double>(inicios[k] - inicios[k - 1]), ideal, bloco + deteccao)
            << "between clicks " << k - 1 << " and " << k;
}

class SinteseNoPulse : public ::testing::TestWithParam<CasoSintese> {};

// The engine's clicks played by the built-in synthesizer through our output
// on a server of the test's own, PulseAudio stalling now and then as on a busy
// machine: every interval is the ideal one. A placement that followed the
// server's requests would be off by their bursts, 10 ms and more, and one that
// took PipeWire's reports as they come by up to a cycle of its graph; and a
// main thread held up for 150 ms moves no click, as the ticks were handed out
// long before.
TEST_P(SinteseNoPulse, cliquesDoMetronomoNoTempo)
{
    using namespace std::chrono_literals;
    constexpr int batidas = 20;
    const std::unique_ptr<ServidorSom> servidor = iniciarServidor(GetParam().servidor);
    ASSERT_TRUE(servidor->ativo()) << servidor->falha().toStdString();
    GravadorMonitorPulse gravador(*servidor);
    ASSERT_TRUE(gravador.gravando()) << "parec records nothing";
    // Stalls well within what the stream holds, so it never runs dry. Not
    // PipeWire's: its graph goes on while its pulse service is held, and the
    // stream misses the graph's cycles in the meantime, whoever plays it.
    std::optional<Engasgos> engasgos;
    if (GetParam().servidor == Servidor::pulseaudio)
        engasgos.emplace(servidor->processo(), 15ms, 100ms);
    // The engine plays on the process's one output, whose synthesizer asks
    // for the default server: this one.
    SaidaMIDI::getInstancia();

    ASSERT_TRUE(tocarBatidas(batidas, GetParam().parada));
    processarEventos(500);
    conferirCliques(gravador.parar(), batidas);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, SinteseNoPulse,
    ::testing::Values(CasoSintese{"livre", Servidor::pulseaudio, std::chrono::milliseconds(0)},
                      CasoSintese{"parada", Servidor::pulseaudio, std::chrono::milliseconds(150)},
                      CasoSintese{"pipewireLivre", Servidor::pipewire, std::chrono::milliseconds(0)},
                      CasoSintese{"pipewireParada", Servidor::pipewire, std::chrono::milliseconds(150)}),
    [](const auto& info) { return std::string(info.param.nome); });

// Whether the server holds every stream of the program still (corked).
bool streamsParados(const ServidorSom& servidor)
{
    QTemporaryDir pasta;
    const QString lista = pasta.filePath(QStringLiteral("lista.txt"));
    {
        ProcessoFilho pactl(QStringLiteral("pactl"),
                            {QStringLiteral("--server=") + servidor.endereco(), QStringLiteral("list"),
                             QStringLiteral("sink-inputs")},
                            {}, lista);
        if (!pactl.terminouBem(5000))
            return false;
    }
    QFile arquivo(lista);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texto = arquivo.readAll();
    return texto.contains("Corked: yes") && !texto.contains("Corked: no");
}

// The engine played until its stream has rested on the server, a few seconds
// after the last click has rung out, and then batidas clicks more, recorded.
void tocarDepoisDoRepouso(int batidas, std::vector<float>& gravado)
{
    ServidorPulse servidor;
    ASSERT_TRUE(servidor.ativo()) << servidor.falha().toStdString();
    SaidaMIDI::getInstancia();
    ASSERT_TRUE(tocarBatidas(4, {}));
    EXPECT_FALSE(streamsParados(servidor)) << "the stream rests while its last click still rings";
    ASSERT_TRUE(esperarAte([&] { return streamsParados(servidor); }, 15000)) << "the stream never rests";

    GravadorMonitorPulse gravador(servidor);
    ASSERT_TRUE(gravador.gravando());
    ASSERT_TRUE(tocarBatidas(batidas, {}));
    processarEventos(500);
    gravado = gravador.parar();
}

// A metronome left stopped costs nothing: its stream rests. Started again, it
// sounds again. How many clicks, and when, is for the test below: on a machine
// slowed down enough, some are held back until they run together.
TEST(SinteseEmRepouso, paraDepoisDoSilencioEVolta)
{
    std::vector<float> gravado;
    ASSERT_NO_FATAL_FAILURE(tocarDepoisDoRepouso(12, gravado));
    EXPECT_FALSE(iniciosSons(gravado, pausaEntreCliques).empty()) << "silent after the rest";
}

// Started again after its stream has rested, it clicks on its intervals from
// the first click on, as it did before it rested.
TEST(SinteseEmRepouso, voltaNoTempo)
{
    constexpr int batidas = 12;
    std::vector<float> gravado;
    ASSERT_NO_FATAL_FAILURE(tocarDepoisDoRepouso(batidas, gravado));
    conferirCliques(gravado, batidas);
}

struct ServidorInacessivel {
    const char* nome;
    bool escuta;  // something listens on the socket, and never answers
    const char* motivo;
    friend void PrintTo(const ServidorInacessivel& caso, std::ostream* saida) { *saida << caso.nome; }
};

class AbrirSemServidor : public ::testing::TestWithParam<ServidorInacessivel> {};

// The output does not open, and says which call failed and why.
TEST_P(AbrirSemServidor, dizPorque)
{
    QTemporaryDir pasta;
    const QString socket = pasta.filePath(QStringLiteral("native"));
    QLocalServer mudo;
    if (GetParam().escuta) {
        ASSERT_TRUE(mudo.listen(socket));
    }
    std::string motivo;
    const std::unique_ptr<SaidaPulseAudio> saida = SaidaPulseAudio::abrir(
        "unix:" + socket.toStdString(), ServidorPulse::taxa,
        [](int, float*[], SaidaPulseAudio::Cronometro::time_point) {}, [] { return false; }, motivo);
    EXPECT_EQ(saida, nullptr);
    EXPECT_EQ(motivo, GetParam().motivo);
}

INSTANTIATE_TEST_SUITE_P(Tabela, AbrirSemServidor,
                         ::testing::Values(ServidorInacessivel{"ausente", false,
                                                               "pa_context_connect: Connection refused"},
                                           ServidorInacessivel{"mudo", true, "pa_context_connect: Timeout"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
