// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Metronomo.h"
#include "platform/Relogio.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A clock whose time of day the test sets tap by tap.
class RelogioFixo : public Relogio {
public:
    QDateTime momento{QDate(2026, 12, 15), QTime(10, 0)};
    QDateTime agora() const override { return momento; }
    void definirCentesimos(int centesimosNaHora)
    {
        momento.setTime(QTime(10, 0).addMSecs(centesimosNaHora * 10));
    }
};

struct Toques {
    const char* nome;
    int primeiro;                 // time of the first tap, in hundredths within the hour
    std::vector<int> intervalos;  // between the following taps
    std::vector<int> esperados;   // result of every tap, the first included
    friend void PrintTo(const Toques& caso, std::ostream* saida) { *saida << caso.nome; }
};

class TempoTap : public ::testing::TestWithParam<Toques> {};

TEST_P(TempoTap, estimaCadaToque)
{
    const Toques& caso = GetParam();
    RelogioFixo relogio;
    Metronomo metronomo(relogio);
    int momento = caso.primeiro;
    std::vector<int> obtidos;
    relogio.definirCentesimos(momento);
    obtidos.push_back(metronomo.calcularTempoTAP());
    for (int intervalo : caso.intervalos) {
        momento += intervalo;
        relogio.definirCentesimos(momento % 360000);
        obtidos.push_back(metronomo.calcularTempoTAP());
    }
    EXPECT_EQ(obtidos, caso.esperados);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TempoTap,
    ::testing::Values(
        Toques{"sequenciaExemplo", 1000, {50, 49, 40, 50, 400, 50}, {30, 120, 120, 132, 130, 130, 120}},
        Toques{"tresSegundosValidos", 1000, {300}, {30, 30}},
        Toques{"pausaDepoisDeTresSegundos", 1000, {50, 301, 50}, {30, 120, 120, 120}},
        Toques{"acimaDe240", 1000, {20, 20, 24}, {30, 240, 240, 240}},
        Toques{"entre20e30", 1000, {50, 250}, {30, 120, 30}},
        Toques{"entre20e30SemSuavizar", 1000, {250}, {30, 30}},
        // 59:59.00 and 59:59.50, then just after the full hour: a pause; the next
        // interval starts a fresh sequence, unsmoothed.
        Toques{"viradaDaHora", 359900, {50, 60, 40}, {30, 120, 120, 150}},
        // A tap at exactly 0 stores 0, so the next tap is a first tap again.
        Toques{"toqueNoZero", 0, {50, 50}, {30, 30, 120}},
        // Two taps in the same hundredth: a repeat, nothing changes.
        Toques{"mesmoCentesimo", 1000, {50, 0, 50}, {30, 120, 120, 120}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Compasso, unidadeDefinePulsosPorBatida)
{
    RelogioFixo relogio;
    Metronomo metronomo(relogio);
    metronomo.setCompasso(6, 8);
    EXPECT_EQ(metronomo.getPulsosPorBatida(), 24);
    EXPECT_EQ(metronomo.getBatidasPorCompasso(), 6);
    metronomo.setCompasso(3, 4);
    EXPECT_EQ(metronomo.getPulsosPorBatida(), 48);
    EXPECT_EQ(metronomo.getBatidasPorCompasso(), 3);
    metronomo.setCompasso(6, 8);
    metronomo.setCompasso(5, 2);
    EXPECT_EQ(metronomo.getPulsosPorBatida(), 24);
    EXPECT_EQ(metronomo.getBatidasPorCompasso(), 5);
}

TEST(Compasso, singletonUnico)
{
    EXPECT_EQ(Metronomo::getInstancia(), Metronomo::getInstancia());
}

}  // namespace
