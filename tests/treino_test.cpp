// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Lacuna.h"
#include "engine/Treinador.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks two practice aids as plain calculations, without window or sound: Treinador, which moves
// the tempo from bar to bar, and Lacuna, which mutes bars. Both are read from a short text with
// deTexto, which returns an optional, and written back with texto. The descrever overloads turn
// the parsed values into one string, so a round-trip test can compare them all at once. The other
// tests pass the bar number, and where needed the tempo, bar length or draw, as arguments, so each
// result can be worked out by hand.
std::string descrever(const Treinador& treinador)
{
    switch (treinador.tipo()) {
    case Treinador::Tipo::desligado: return "desligado";
    case Treinador::Tipo::passo:
        return "passo " + std::to_string(treinador.passo()) + " a cada " + std::to_string(treinador.cadaCompassos())
               + " ate " + std::to_string(treinador.alvo()) + (treinador.repetir() ? " repetindo" : "");
    case Treinador::Tipo::rampa:
        return "rampa " + std::to_string(treinador.passo()) + " ate " + std::to_string(treinador.alvo())
               + (treinador.repetir() ? " repetindo" : "");
    }
    return {};
}

// Names only the values that count for the kind in use: the two lengths when alternating, the
// percentage when random.
std::string descrever(const Lacuna& lacuna)
{
    switch (lacuna.tipo()) {
    case Lacuna::Tipo::desligada: return "desligada";
    case Lacuna::Tipo::alternada:
        return "toca " + std::to_string(lacuna.tocar()) + " cala " + std::to_string(lacuna.calar());
    case Lacuna::Tipo::aleatoria: return "aleatoria " + std::to_string(lacuna.probabilidade());
    }
    // Reached only if tipo() matches no case; the empty text then equals none of the expected
    // ones.
    return {};
}

// Each text reads as its values and is written back the same; the limits included.
TEST(Treinador, textoLidoEEscritoIgual)
{
    // A positive change is written with its plus sign in the text, while std::to_string gives
    // none: "+5" is described as 5 and must come back as "+5".
    const std::vector<std::pair<const char*, std::string>> casos = {
        {"off", "desligado"},
        {"step +5 every 4 to 160", "passo 5 a cada 4 ate 160"},
        {"step -20 every 64 to 30 repeat", "passo -20 a cada 64 ate 30 repetindo"},
        {"step +1 every 1 to 240", "passo 1 a cada 1 ate 240"},
        {"ramp +2/min to 160", "rampa 2 ate 160"},
        {"ramp -60/min to 90 repeat", "rampa -60 ate 90 repetindo"},
    };
    for (const auto& [texto, valores] : casos) {
        const std::optional<Treinador> treinador = Treinador::deTexto(QString::fromLatin1(texto));
        // Fatal, since the optional is dereferenced next.
        ASSERT_TRUE(treinador) << texto;
        EXPECT_EQ(descrever(*treinador), valores) << texto;
        EXPECT_EQ(treinador->texto().toStdString(), texto);
    }
}

struct CasoCompasso {
    const char* nome;
    const char* treinador;
    // Tempo before this bar; it can lie beyond the target when someone has turned it by hand.
    double atual;
    // Counted from 1; 0 stands before the first bar and changes nothing.
    int compasso;
    // The length of the bar before, in minutes.
    double minutos;
    double tempo;
    friend void PrintTo(const CasoCompasso& caso, std::ostream* saida) { *saida << caso.nome; }
};

class TempoDoCompasso : public ::testing::TestWithParam<CasoCompasso> {};

// From a start at 100.
TEST_P(TempoDoCompasso, conformeOTreinador)
{
    const CasoCompasso& caso = GetParam();
    // The optional is dereferenced directly, so a text added to the table must be one deTexto
    // accepts.
    const Treinador treinador = *Treinador::deTexto(QString::fromLatin1(caso.treinador));
    EXPECT_DOUBLE_EQ(treinador.tempoDoCompasso(caso.atual, 100, caso.compasso, caso.minutos), caso.tempo);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, TempoDoCompasso,
    ::testing::Values(CasoCompasso{"desligadoNaoMuda", "off", 100, 5, 0.04, 100},
                      CasoCompasso{"antesDoCompassoUmNaoMuda", "step +5 every 1 to 160", 100, 0, 0.04, 100},
                      CasoCompasso{"compassoUmNaoMuda", "step +5 every 1 to 160", 100, 1, 0.04, 100},
                      CasoCompasso{"foraDoPassoNaoMuda", "step +5 every 2 to 160", 100, 4, 0.04, 100},
                      CasoCompasso{"passoParaBaixo", "step -5 every 2 to 90", 95, 5, 0.04, 90},
                      CasoCompasso{"passoParaNoAlvo", "step +15 every 1 to 110", 100, 2, 0.04, 110},
                      CasoCompasso{"rampaParaBaixo", "ramp -2/min to 90", 99.5, 7, 0.25, 99},
                      CasoCompasso{"rampaParaNoAlvo", "ramp +60/min to 101", 100.5, 3, 0.04, 101},
                      // A tempo turned past the target holds, or starts the exercise again.
                      CasoCompasso{"alemDoAlvoFica", "step +5 every 1 to 120", 130, 2, 0.04, 130},
                      CasoCompasso{"alemDoAlvoRecomeca", "ramp -2/min to 90 repeat", 80, 2, 0.04, 100}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Lacuna, textoLidoEEscritoIgual)
{
    // The percentage is tried at both of its ends, 0 and 100, as well as in between.
    const std::vector<std::pair<const char*, std::string>> casos = {
        {"off", "desligada"},         {"play 3 mute 1", "toca 3 cala 1"}, {"play 16 mute 16", "toca 16 cala 16"},
        {"random 0", "aleatoria 0"},  {"random 25", "aleatoria 25"},      {"random 100", "aleatoria 100"},
    };
    for (const auto& [texto, valores] : casos) {
        const std::optional<Lacuna> lacuna = Lacuna::deTexto(QString::fromLatin1(texto));
        ASSERT_TRUE(lacuna) << texto;
        EXPECT_EQ(descrever(*lacuna), valores) << texto;
        EXPECT_EQ(lacuna->texto().toStdString(), texto);
    }
}

// Bars 1 to 10; a dot sounds, an x is muted.
TEST(Lacuna, compassosCalados)
{
    // The same draw serves all ten bars, so a random setting gives a row of equal marks.
    const auto compassos = [](const char* texto, int sorteio) {
        const Lacuna lacuna = *Lacuna::deTexto(QString::fromLatin1(texto));
        std::string marcas;
        for (int compasso = 1; compasso <= 10; ++compasso)
            marcas += lacuna.muda(compasso, sorteio) ? 'x' : '.';
        return marcas;
    };
    EXPECT_EQ(compassos("off", 0), "..........");
    // The cycle is 3 + 2 = 5 bars and starts sounding: bars 4, 5, 9 and 10 are muted.
    EXPECT_EQ(compassos("play 3 mute 2", 0), "...xx...xx");
    // With a cycle of four, bars 1, 5 and 9 sound, and the row ends inside the third cycle.
    EXPECT_EQ(compassos("play 1 mute 3", 0), ".xxx.xxx.x");
    // The draw is 0 to 99: under the percentage mutes.
    EXPECT_EQ(compassos("random 25", 24), "xxxxxxxxxx");
    // A draw equal to the percentage sounds, so exactly 25 of the 100 draws, 0 to 24, mute.
    EXPECT_EQ(compassos("random 25", 25), "..........");
    // Even the highest draw is under 100, and below, even the lowest is not under 0: the two ends
    // leave nothing to chance.
    EXPECT_EQ(compassos("random 100", 99), "xxxxxxxxxx");
    EXPECT_EQ(compassos("random 0", 0), "..........");
}

}  // namespace
