// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/OrigemReproducao.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using Cronometro = OrigemReproducao::Cronometro;
using namespace std::chrono_literals;

constexpr int taxa = 48000;

// A server's reports of a stream, about one every 50 ms for 20 s. The stream
// truly starts playing at a moment that moves as the device's pace parts from
// the steady clock, and that jumps when the stream loses time. The server
// either takes the stream's frames a whole cycle at a time, so that a report
// taken some way into a cycle implies an origin that much later, or reads them
// continuously, each report a little late.
struct Relatos {
    const char* nome;
    int ciclo;            // frames the server takes at a time; 0: continuously
    double atrasoUs;      // how far into its cycle a report is taken (0: anywhere), or
                          // how late one is when read continuously, at most
    double derivaPpm;
    int falhaCada;        // every this many reports one comes this much later (0: none)
    double falhaMs;
    double saltoMs;       // lost at once halfway through
    double erroMaximoUs;  // between the estimate and the truth, from one window (3 s) on
    // How much the estimate moves against the truth in a quarter of a second:
    // what moves one click against the one before it.
    double deslocamentoMaximoUs;
    friend void PrintTo(const Relatos& caso, std::ostream* saida) { *saida << caso.nome; }
};

class SegueOsRelatos : public ::testing::TestWithParam<Relatos> {};

TEST_P(SegueOsRelatos, semSeguirOsAtrasos)
{
    const Relatos& caso = GetParam();
    constexpr int relatos = 400;
    // A jump shows in full only once reports agree on it.
    constexpr int confirmacao = 3;
    constexpr int relatosEntreCliques = 5;
    std::mt19937 gerador(7);
    const double cicloUs = caso.ciclo * 1e6 / taxa;
    std::uniform_real_distribution<double> atraso(0, caso.atrasoUs > 0 ? caso.atrasoUs : cicloUs);
    std::uniform_real_distribution<double> espera(0, 3000);  // a timer's lateness, in microseconds
    const Cronometro::time_point comeco = Cronometro::time_point(1000s);
    const Cronometro::time_point origemInicial = comeco - 5s;
    const auto micros = [](double us) { return std::chrono::nanoseconds(std::llround(us * 1000)); };
    OrigemReproducao origem(taxa);
    std::vector<double> erros;
    for (int k = 0; k < relatos; ++k) {
        const bool depoisDoSalto = k >= relatos / 2;
        const double segundosAntes = k * 0.05;
        const double verdadeUs = caso.derivaPpm * segundosAntes + (depoisDoSalto ? caso.saltoMs * 1000 : 0);
        const auto verdade = origemInicial + micros(verdadeUs);
        // When the report is taken, what the server has read by then, and the
        // origin that implies.
        Cronometro::time_point agora = comeco + k * 50ms + micros(espera(gerador));
        double lidos = std::chrono::duration<double>(agora - verdade).count() * taxa;
        if (caso.ciclo > 0) {
            lidos = std::floor(lidos / caso.ciclo) * caso.ciclo;
            agora = verdade + micros(lidos / taxa * 1e6 + atraso(gerador));
        } else {
            lidos -= atraso(gerador) * 1e-6 * taxa;
        }
        double relatoUs = std::chrono::duration<double, std::micro>(agora - origemInicial).count() - lidos / taxa * 1e6;
        if (caso.falhaCada > 0 && k % caso.falhaCada == caso.falhaCada - 1)
            relatoUs += caso.falhaMs * 1000;
        origem.observar(agora, origemInicial + micros(relatoUs), static_cast<std::int64_t>(lidos));
        const double erro = std::chrono::duration<double, std::micro>(origem.origem() - verdade).count();
        erros.push_back(erro);
        const bool saltando = depoisDoSalto && k < relatos / 2 + confirmacao - 1;
        if (segundosAntes < 3 || saltando)
            continue;
        EXPECT_LE(std::abs(erro), caso.erroMaximoUs) << "at " << segundosAntes << " s";
        if (depoisDoSalto && k < relatos / 2 + confirmacao + relatosEntreCliques)
            continue;
        EXPECT_LE(std::abs(erro - erros[erros.size() - 1 - relatosEntreCliques]), caso.deslocamentoMaximoUs)
            << "at " << segundosAntes << " s";
    }
}

// Reports asked for right after a write are taken early in a cycle; those
// asked for at any moment scatter over it.
INSTANTIATE_TEST_SUITE_P(
    Tabela, SegueOsRelatos,
    ::testing::Values(Relatos{"continuo", 0, 300, 0, 0, 0, 0, 300, 100},
                      Relatos{"ciclos256", 256, 500, 0, 0, 0, 0, 300, 100},
                      Relatos{"ciclos1024", 1024, 500, 0, 0, 0, 0, 300, 100},
                      Relatos{"ciclos2048", 2048, 500, 0, 0, 0, 0, 300, 100},
                      Relatos{"ciclos1024AQualquerMomento", 1024, 0, 0, 0, 0, 0, 1500, 800},
                      Relatos{"dispositivoLento", 1024, 500, 100, 0, 0, 0, 600, 100},
                      Relatos{"dispositivoRapido", 1024, 500, -100, 0, 0, 0, 300, 100},
                      Relatos{"falhasIsoladas", 1024, 500, 50, 5, 30, 0, 600, 100},
                      Relatos{"salto", 1024, 500, 50, 0, 0, 70, 600, 100},
                      Relatos{"saltoPequeno", 0, 100, 0, 0, 0, 2.5, 300, 100}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
