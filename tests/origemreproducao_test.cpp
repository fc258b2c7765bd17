#include "midi/OrigemReproducao.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using Cronometro = OrigemReproducao::Cronometro;
using namespace std::chrono_literals;

// A server's reports, one every 50 ms for 20 s, of a stream that truly starts
// playing at a moment which moves as the device's pace parts from the steady
// clock, and which jumps when the stream loses time.
struct Relatos {
    const char* nome;
    double derivaPpm;
    double ruidoUs;      // each report off by up to this much, either way
    int falhaCada;       // every this many reports one comes this much late (0: none)
    double falhaMs;
    double saltoMs;      // lost at once halfway through
    double erroMaximoUs; // between the estimate and the truth, from 2 s on
    friend void PrintTo(const Relatos& caso, std::ostream* saida) { *saida << caso.nome; }
};

class SegueOsRelatos : public ::testing::TestWithParam<Relatos> {};

TEST_P(SegueOsRelatos, semSeguirOsErros)
{
    const Relatos& caso = GetParam();
    constexpr int relatos = 400;
    constexpr auto intervalo = 50ms;
    // A jump shows in full only once reports agree on it.
    constexpr int confirmacao = 3;
    std::mt19937 gerador(7);
    std::uniform_real_distribution<double> ruido(-caso.ruidoUs, caso.ruidoUs);
    const Cronometro::time_point comeco = Cronometro::time_point(1000s);
    OrigemReproducao origem;
    for (int k = 0; k < relatos; ++k) {
        const auto agora = comeco + k * intervalo;
        const double segundos = std::chrono::duration<double>(agora - comeco).count();
        const double verdadeUs = caso.derivaPpm * segundos + (k >= relatos / 2 ? caso.saltoMs * 1000 : 0);
        double relatoUs = verdadeUs + ruido(gerador);
        if (caso.falhaCada > 0 && k % caso.falhaCada == caso.falhaCada - 1)
            relatoUs += caso.falhaMs * 1000;
        const auto relato = comeco - 5s + std::chrono::nanoseconds(std::llround(relatoUs * 1000));
        origem.observar(agora, relato);
        const bool saltando = k >= relatos / 2 && k < relatos / 2 + confirmacao - 1;
        if (segundos < 2 || saltando)
            continue;
        const auto verdade = comeco - 5s + std::chrono::nanoseconds(std::llround(verdadeUs * 1000));
        const double erro = std::abs(std::chrono::duration<double, std::micro>(origem.origem() - verdade).count());
        EXPECT_LE(erro, caso.erroMaximoUs) << "at " << segundos << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, SegueOsRelatos,
    ::testing::Values(Relatos{"ruido", 0, 500, 0, 0, 0, 300},
                      Relatos{"dispositivoLento", 100, 50, 0, 0, 0, 50},
                      Relatos{"dispositivoRapido", -100, 50, 0, 0, 0, 50},
                      Relatos{"falhasIsoladas", 50, 50, 5, 12, 0, 50},
                      Relatos{"salto", 50, 50, 0, 0, 70, 50},
                      Relatos{"saltoPequeno", 0, 50, 0, 0, 1.5, 50}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
