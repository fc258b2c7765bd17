// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/MotorNoJack.h"
#include "apoio/Esperar.h"
#include "apoio/VisorGravado.h"
#include "engine/Compassos.h"
#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "midi/SaidaMIDI.h"
#include "ui/Fachada.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Cronometro = std::chrono::steady_clock;

// A note as the recorder hears it: the tick it lands on, counted from the
// start (the first beat heard is on tick 48 for quarter-note beats, 24 for
// eighth-note beats), its note and its velocity.
struct Nota {
    int pulso;
    int nota;
    int velocidade;
    bool operator==(const Nota&) const = default;
    friend void PrintTo(const Nota& nota, std::ostream* saida)
    {
        *saida << "{" << nota.pulso << ", " << nota.nota << ", " << nota.velocidade << "}";
    }
};

SequenciadorMetronomo* sequenciador()
{
    return SequenciadorMetronomo::getInstancia();
}

Sonoridade sonoridade(const char* kit, int volume, const std::array<int, 4>& intensidades)
{
    Sonoridade resultado;
    resultado.setKit(indiceKit(QString::fromLatin1(kit)));
    resultado.setVolume(volume);
    for (std::size_t som = 0; som < intensidades.size(); ++som)
        resultado.setIntensidade(static_cast<Som>(som), intensidades[som]);
    return resultado;
}

// The bar as the musician set it, played by the engine into the recorder.
class CliquesDoCompasso : public MotorNoJack {
protected:
    void iniciar(int bpm)
    {
        sequenciador()->setTempo(bpm);
        sequenciador()->limpar();
        sequenciador()->iniciar();
    }

    // Runs until the beat has been shown, which happens when its click
    // sounds, and the recorder has had time to hear it; then stops.
    void tocarAte(VisorGravado& visor, int batidas)
    {
        const auto mostradas = [&] {
            return std::count_if(visor.notificacoes.begin(), visor.notificacoes.end(), [](const auto& notificacao) {
                return notificacao.tipo == VisorGravado::Tipo::batidaAtual;
            });
        };
        EXPECT_TRUE(esperarAte([&] { return mostradas() >= batidas; }, 30000));
        processarEventos(150);
        sequenciador()->parar();
    }

    static double periodo(int bpm) { return static_cast<double>(std::lround(1250000.0 / bpm)) * 1e-6; }

    // Records what tocar plays, again (three times at most) while the test
    // server's cycles ran late by half a tick or more in all during it: its
    // dummy driver does not make up for a late cycle, so the frames of such a
    // run fall short of its time and place no note to the tick. A busy
    // machine delays a cycle now and then.
    template <typename Tocar>
    void gravarSemAtraso(int bpm, Tocar tocar)
    {
        for (int vez = 0; vez < 3; ++vez) {
            // What was still on its way from the run before.
            if (vez > 0)
                gravador->esperarMensagens(1000, 300);
            gravador->limpar();
            const double antes = gravador->atrasoDoServidor();
            tocar();
            if (gravador->atrasoDoServidor() - antes < periodo(bpm) / 2)
                return;
        }
    }

    // What the recorder heard up to the tick ultimo, each message placed on
    // the tick grid by its distance from the one before it: the first is
    // taken to be on tick primeiro.
    std::vector<Nota> ouvidas(int bpm, int primeiro, int ultimo)
    {
        std::vector<Nota> notas;
        const std::vector<MensagemGravada>& mensagens = gravador->mensagens();
        int pulso = primeiro;
        for (std::size_t i = 0; i < mensagens.size(); ++i) {
            if (i > 0)
                pulso += static_cast<int>(
                    std::lround((mensagens[i].segundos - mensagens[i - 1].segundos) / periodo(bpm)));
            if (pulso > ultimo)
                break;
            const std::vector<std::uint8_t>& bytes = mensagens[i].bytes;
            // Note-on on the percussion channel, and nothing else.
            EXPECT_EQ(bytes.size(), 3u);
            EXPECT_EQ(bytes.at(0), 0x99);
            notas.push_back({pulso, bytes.at(1), bytes.at(2)});
        }
        return notas;
    }
};

struct Caso {
    const char* nome;
    int batidas;
    int unidade;
    int bpm;
    const char* acentos;  // null: the pattern as it is before any is set
    Subdivisao subdivisao;
    Sonoridade sonoridade;
    // The beats after the start the case listens to.
    int batidasOuvidas;
    std::vector<Nota> notas;
    friend void PrintTo(const Caso& caso, std::ostream* saida) { *saida << caso.nome; }
};

class CompassoTocado : public CliquesDoCompasso, public ::testing::WithParamInterface<Caso> {};

TEST_P(CompassoTocado, tocaCadaNotaNoSeuPulso)
{
    const Caso& caso = GetParam();
    Metronomo* metronomo = Metronomo::getInstancia();
    metronomo->setCompasso(caso.batidas, caso.unidade);
    const int pulsos = pulsosPorBatidaDe(caso.unidade);
    if (caso.acentos)
        metronomo->setAcentos(caso.batidas, pulsos, *Acentos::deTexto(QString::fromLatin1(caso.acentos)));
    metronomo->setSubdivisao(caso.subdivisao);
    metronomo->setSonoridade(caso.sonoridade);
    gravarSemAtraso(caso.bpm, [&] {
        VisorGravado visor;
        iniciar(caso.bpm);
        tocarAte(visor, caso.batidasOuvidas);
    });
    const int primeiro = caso.notas.empty() ? 0 : caso.notas.front().pulso;
    EXPECT_EQ(ouvidas(caso.bpm, primeiro, caso.batidasOuvidas * pulsos), caso.notas);
}

using Tipo = Subdivisao::Tipo;
const Sonoridade padrao;

INSTANTIATE_TEST_SUITE_P(
    Tabela, CompassoTocado,
    ::testing::Values(
        // The bytes the metronome always sent: bass drum and hi-hat on beat 1,
        // the hi-hat alone on the others, after a start beat 2 first.
        Caso{"padraoComoSempre", 4, 4, 60, nullptr, {}, padrao, 5,
             {{48, 42, 127}, {96, 42, 127}, {144, 42, 127}, {192, 36, 127}, {192, 42, 127}, {240, 42, 127}}},
        Caso{"seisPorOitoComDuasBatidas", 6, 8, 60, "X..x..", {}, padrao, 12,
             {{72, 42, 127}, {144, 36, 127}, {144, 42, 127}, {216, 42, 127}, {288, 36, 127}, {288, 42, 127}}},
        // A silent beat's sixteenths are silent too; a soft beat's are not.
        Caso{"semicolcheiasComBatidasMudas", 4, 4, 60, "X.o.", Subdivisao(Tipo::quatro), padrao, 6,
             {{96, 42, 64}, {108, 44, 76}, {120, 44, 76}, {132, 44, 76},
              {192, 36, 127}, {192, 42, 127}, {204, 44, 76}, {216, 44, 76}, {228, 44, 76}, {288, 42, 64}}},
        Caso{"tercinas", 3, 4, 60, "Xxx", Subdivisao(Tipo::tres), padrao, 4,
             {{48, 42, 127}, {64, 44, 76}, {80, 44, 76}, {96, 42, 127}, {112, 44, 76}, {128, 44, 76},
              {144, 36, 127}, {144, 42, 127}, {160, 44, 76}, {176, 44, 76}, {192, 42, 127}}},
        Caso{"swingPadrao", 2, 4, 60, "Xx", Subdivisao(Tipo::swing), padrao, 3,
             {{48, 42, 127}, {80, 44, 76}, {96, 36, 127}, {96, 42, 127}, {128, 44, 76}, {144, 42, 127}}},
        Caso{"swingReto", 2, 4, 60, "Xx", Subdivisao(Tipo::swing, 50), padrao, 3,
             {{48, 42, 127}, {72, 44, 76}, {96, 36, 127}, {96, 42, 127}, {120, 44, 76}, {144, 42, 127}}},
        Caso{"swingMaximo", 2, 4, 60, "Xx", Subdivisao(Tipo::swing, 75), padrao, 3,
             {{48, 42, 127}, {84, 44, 76}, {96, 36, 127}, {96, 42, 127}, {132, 44, 76}, {144, 42, 127}}},
        // 67 % of 24 ticks is 16.08: the nearest tick.
        Caso{"swingEmColcheias", 3, 8, 60, "Xxx", Subdivisao(Tipo::swing), padrao, 4,
             {{24, 42, 127}, {40, 44, 76}, {48, 42, 127}, {64, 44, 76}, {72, 36, 127}, {72, 42, 127},
              {88, 44, 76}, {96, 42, 127}}},
        // round(127 x loudness x volume / 10000): 38.1, 22.86, 11.43; and 0.38,
        // which keeps 1, since 0 would be a note-off.
        Caso{"kitEIntensidades", 3, 4, 60, "Xxo", Subdivisao(Tipo::duas),
             sonoridade("Claves", 30, {100, 60, 30, 1}), 4,
             {{48, 75, 23}, {72, 37, 1}, {96, 75, 11}, {120, 37, 1}, {144, 75, 38}, {144, 37, 38}, {168, 37, 1},
              {192, 75, 23}}},
        Caso{"volumeZeroNaoEnviaNada", 4, 4, 240, "Xxxx", Subdivisao(Tipo::duas),
             sonoridade("Drums", 0, {100, 100, 50, 60}), 5, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A new pattern while running, set a few ticks before a beat whose tick was
// already handled ahead: that beat and all after it play the new pattern, and
// nothing of the old one sounds after the change.
TEST_F(CliquesDoCompasso, padraoNovoNoMeioDoCompassoValeDaProximaBatida)
{
    Metronomo::getInstancia()->setCompasso(4, 4);
    Metronomo::getInstancia()->setSubdivisao(Subdivisao(Subdivisao::Tipo::duas));
    gravarSemAtraso(60, [&] {
        Fachada::getInstancia()->setAcentos(4, 4, Acentos::padrao(4));
        VisorGravado visor;
        Cronometro::time_point batida2;
        visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
            if (notificacao == VisorGravado::Notificacao{VisorGravado::Tipo::batidaAtual, 1})
                batida2 = Cronometro::now();
        };
        iniciar(60);
        EXPECT_TRUE(esperarAte([&] { return batida2 != Cronometro::time_point(); }, 10000));
        // 850 ms on, after beat 2's eighth and 150 ms before beat 3, whose
        // tick was handed out 250 ms ahead of it.
        const Cronometro::time_point mudanca = batida2 + std::chrono::milliseconds(850);
        esperarAte([&] { return Cronometro::now() >= mudanca; }, 2000);
        Fachada::getInstancia()->setAcentos(4, 4, *Acentos::deTexto(u"X.o."));
        tocarAte(visor, 6);
    });
    EXPECT_EQ(ouvidas(60, 48, 6 * 48),
              (std::vector<Nota>{{48, 42, 127}, {72, 44, 76},
                                 {96, 42, 64}, {120, 44, 76}, {192, 36, 127}, {192, 42, 127}, {216, 44, 76},
                                 {288, 42, 64}}));
}

}  // namespace
