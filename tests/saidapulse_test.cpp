#include "apoio/Engasgos.h"
#include "apoio/Esperar.h"
#include "apoio/GravadorMonitorPulse.h"
#include "apoio/InicioSons.h"
#include "apoio/ServidorPulse.h"
#include "apoio/VisorGravado.h"
#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "midi/SaidaMIDI.h"
#include "midi/SaidaPulseAudio.h"

#include <QLocalServer>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

struct LinhaPrincipal {
    const char* nome;
    std::chrono::milliseconds parada;  // how long the main thread is held at every beat shown
    friend void PrintTo(const LinhaPrincipal& caso, std::ostream* saida) { *saida << caso.nome; }
};

class SinteseNoPulse : public ::testing::TestWithParam<LinhaPrincipal> {};

// The engine's clicks played by the built-in synthesizer through our output
// on a server of the test's own, which stalls now and then as on a busy
// machine: every interval is the ideal one to within the synthesizer's
// 64-sample block and a few samples of onset detection (the accent's bass drum
// passes the threshold a little before the hi-hat alone). A placement that
// followed the server's requests would be off by their bursts, 10 ms and more;
// and a main thread held up for 150 ms moves no click, as the ticks were
// handed out long before.
TEST_P(SinteseNoPulse, cliquesDoMetronomoNoTempo)
{
    using namespace std::chrono_literals;
    constexpr int batidas = 20;
    constexpr double bloco = 64;
    constexpr double deteccao = 16;
    constexpr std::size_t pausa = ServidorPulse::taxa / 20;  // 50 ms: clicks are 250 ms apart

    ServidorPulse servidor;
    ASSERT_TRUE(servidor.ativo()) << "pulseaudio did not start:\n" << servidor.registro().toStdString();
    GravadorMonitorPulse gravador(servidor);
    ASSERT_TRUE(gravador.gravando()) << "parec records nothing";
    // Stalls well within what the stream holds, so it never runs dry.
    const Engasgos engasgos(servidor.processo(), 15ms, 100ms);
    // The engine plays on the process's one output, whose synthesizer asks
    // for the default server: this one.
    SaidaMIDI::getInstancia();

    Metronomo::getInstancia()->setCompasso(4, 4);
    SequenciadorMetronomo* sequenciador = SequenciadorMetronomo::getInstancia();
    sequenciador->setTempo(240);
    sequenciador->limpar();
    VisorGravado visor;
    int mostradas = 0;
    // A beat shows when its click sounds; the next one is a beat away, still
    // to be rendered, and goes with the stop.
    visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
        if (notificacao.tipo != VisorGravado::Tipo::batida || notificacao.valor != 1)
            return;
        if (++mostradas == batidas)
            sequenciador->parar();
        else
            std::this_thread::sleep_for(GetParam().parada);
    };
    sequenciador->iniciar();
    ASSERT_TRUE(esperarAte([&] { return mostradas == batidas; }, 30000));
    processarEventos(500);
    const std::vector<std::size_t> inicios = iniciosSons(gravador.parar(), pausa);

    ASSERT_EQ(inicios.size(), static_cast<std::size_t>(batidas)) << "every click sounds, and nothing else";
    const double ideal = 48 * std::round(sequenciador->periodoPulso(240)) * 1e-6 * ServidorPulse::taxa;
    for (std::size_t k = 1; k < inicios.size(); ++k)
        EXPECT_NEAR(static_cast<double>(inicios[k] - inicios[k - 1]), ideal, bloco + deteccao)
            << "between clicks " << k - 1 << " and " << k;
}

INSTANTIATE_TEST_SUITE_P(Tabela, SinteseNoPulse,
                         ::testing::Values(LinhaPrincipal{"livre", std::chrono::milliseconds(0)},
                                           LinhaPrincipal{"parada", std::chrono::milliseconds(150)}),
                         [](const auto& info) { return std::string(info.param.nome); });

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
        [](int, float*[], SaidaPulseAudio::Cronometro::time_point) {}, motivo);
    EXPECT_EQ(saida, nullptr);
    EXPECT_EQ(motivo, GetParam().motivo);
}

INSTANTIATE_TEST_SUITE_P(Tabela, AbrirSemServidor,
                         ::testing::Values(ServidorInacessivel{"ausente", false,
                                                               "pa_context_connect: Connection refused"},
                                           ServidorInacessivel{"mudo", true, "pa_context_connect: Timeout"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
