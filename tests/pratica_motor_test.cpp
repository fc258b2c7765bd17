// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/MotorNoJack.h"
#include "apoio/Esperar.h"
#include "apoio/VisorGravado.h"
#include "engine/Metronomo.h"
#include "engine/SequenciadorMetronomo.h"
#include "midi/SaidaMIDI.h"
#include "ui/Fachada.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Tipo = VisorGravado::Tipo;
using Cronometro = std::chrono::steady_clock;

SequenciadorMetronomo* sequenciador()
{
    return SequenciadorMetronomo::getInstancia();
}

Fachada* fachada()
{
    return Fachada::getInstancia();
}

// The clock's tick period at a tempo, rounded to its microseconds, in seconds.
double periodo(int tempo)
{
    return std::round(sequenciador()->periodoPulso(tempo)) * 1e-6;
}

// The beat row's notifications up to the n-th beat: "c<beat>" a count-in
// beat, "b<beat>" a beat of the bar, "t<bpm>" the tempo the trainer set.
std::string fila(const VisorGravado& visor, int batidas)
{
    QStringList vistas;
    for (const VisorGravado::Notificacao& notificacao : visor.notificacoes) {
        const bool batida = notificacao.tipo == Tipo::contagem || notificacao.tipo == Tipo::batidaAtual;
        if (!batida && notificacao.tipo != Tipo::tempo)
            continue;
        if (batidas == 0)
            break;
        if (batida) {
            vistas << (notificacao.tipo == Tipo::contagem ? u'c' : u'b') + QString::number(notificacao.valor);
            --batidas;
        } else {
            vistas << QStringLiteral("t%1").arg(notificacao.valor);
        }
    }
    return vistas.join(u' ').toStdString();
}

// The note-ons recorded, as "note/velocity", in order.
std::string notas(const std::vector<MensagemGravada>& mensagens, std::size_t quantas)
{
    QStringList toques;
    for (const MensagemGravada& mensagem : mensagens) {
        if (mensagem.bytes.size() == 3 && mensagem.bytes[0] == 0x99 && toques.size() < static_cast<qsizetype>(quantas))
            toques << QStringLiteral("%1/%2").arg(mensagem.bytes[1]).arg(mensagem.bytes[2]);
    }
    return toques.join(u' ').toStdString();
}

// The tempo from a tick on; ticks are counted from the first beat heard.
struct Trecho {
    int desde;
    int tempo;
};

// The note-ons recorded before tick ate, as "tick:note/velocity", each placed
// on the clock's ticks by the steady clock's moment of its JACK frame: a
// stretch of the tempo list in its own period, from the beat that begins it
// (the clock restarts its grid there): from that beat's click, or from where
// it fell when it is silent. Rounding to whole ticks takes up the jitter. (By
// their JACK time alone, clicks after a cycle the dummy backend skipped on a
// busy machine came more than half a tick early.)
std::string posicionar(const std::vector<MensagemGravada>& mensagens, const std::vector<Trecho>& trechos, int ate)
{
    QStringList toques;
    std::size_t trecho = 0;
    std::optional<double> referencia;  // when tick pulsoReferencia fell, seconds
    int pulsoReferencia = 0;
    for (const MensagemGravada& mensagem : mensagens) {
        if (mensagem.bytes.size() != 3 || mensagem.bytes[0] != 0x99)
            continue;
        const double segundos = std::chrono::duration<double>(mensagem.momento.time_since_epoch()).count();
        if (!referencia)
            referencia = segundos;
        const auto noTrecho = [&] {
            return pulsoReferencia
                   + static_cast<int>(std::lround((segundos - *referencia) / periodo(trechos[trecho].tempo)));
        };
        int pulso = noTrecho();
        while (trecho + 1 < trechos.size() && pulso >= trechos[trecho + 1].desde) {
            const int inicio = trechos[trecho + 1].desde;
            referencia = pulso == inicio ? segundos
                                         : *referencia + (inicio - pulsoReferencia) * periodo(trechos[trecho].tempo);
            pulsoReferencia = inicio;
            ++trecho;
            pulso = noTrecho();
        }
        if (pulso < ate)
            toques << QStringLiteral("%1:%2/%3").arg(pulso).arg(mensagem.bytes[1]).arg(mensagem.bytes[2]);
    }
    return toques.join(u' ').toStdString();
}

// Runs the event loop until the moment, late by however long the loop is.
void rodarAte(Cronometro::time_point momento)
{
    esperarAte([&] { return Cronometro::now() >= momento; }, 60000);
}

// The engine's clicks recorded through the MIDI output, started as the panel
// starts it.
class Pratica : public MotorNoJack {
protected:
    // Returns when the clock started: its grid runs from the new tempo.
    static Cronometro::time_point iniciar(int batidas, int unidade, int tempo)
    {
        fachada()->limparMetronomo();
        fachada()->setCompasso(batidas, unidade);
        fachada()->prepararInicio(tempo);
        fachada()->iniciarMetronomo();
        const Cronometro::time_point inicio = Cronometro::now();
        fachada()->setTempo(tempo);
        return inicio;
    }

    static void definirAcentos(int batidas, int unidade, const char* texto)
    {
        fachada()->setAcentos(batidas, unidade, *Acentos::deTexto(QString::fromLatin1(texto)));
    }
};

// A setting changed while the metronome plays, a little before a beat: the
// ticks up to that beat were handled ahead with the old setting.
enum class Ajuste { acentos, treinador, lacuna };
struct Mudanca {
    int pulso;
    Ajuste ajuste;
    const char* texto;
};

struct CasoPratica {
    const char* nome;
    int batidas;
    int unidade;
    // The first stretch's tempo is the start's.
    std::vector<Trecho> trechos;
    int contagem = 0;
    const char* treinador = "off";
    const char* lacuna = "off";
    // The signature's default when null.
    const char* acentos = nullptr;
    Subdivisao::Tipo subdivisao = Subdivisao::Tipo::nenhuma;
    // The normal beat's loudness, percent.
    int normal = 100;
    std::optional<Mudanca> mudanca = std::nullopt;
    // What is compared: from the first beat heard, so many beats.
    int batidasOuvidas = 0;
    std::string toques;
    std::string fila;
    friend void PrintTo(const CasoPratica& caso, std::ostream* saida) { *saida << caso.nome; }
};

class PraticaNoJack : public Pratica, public ::testing::WithParamInterface<CasoPratica> {
protected:
    // How long after the start tick pulso (from the first beat heard) is due.
    static Cronometro::duration prazo(const CasoPratica& caso, int pulso)
    {
        const int pulsosPorBatida = caso.unidade == 8 ? 24 : 48;
        double segundos = 0;
        for (std::size_t i = 0; i < caso.trechos.size(); ++i) {
            const int de = i == 0 ? -pulsosPorBatida : caso.trechos[i].desde;
            const int ate = i + 1 < caso.trechos.size() ? std::min(caso.trechos[i + 1].desde, pulso) : pulso;
            if (ate > de)
                segundos += (ate - de) * periodo(caso.trechos[i].tempo);
        }
        return std::chrono::duration_cast<Cronometro::duration>(std::chrono::duration<double>(segundos));
    }

    static void ajustar(const Mudanca& mudanca, const CasoPratica& caso)
    {
        const QString texto = QString::fromLatin1(mudanca.texto);
        switch (mudanca.ajuste) {
        case Ajuste::acentos: definirAcentos(caso.batidas, caso.unidade, mudanca.texto); break;
        case Ajuste::treinador: fachada()->setTreinador(*Treinador::deTexto(texto)); break;
        case Ajuste::lacuna: fachada()->setLacuna(*Lacuna::deTexto(texto)); break;
        }
    }
};

TEST_P(PraticaNoJack, cadaCliqueNoSeuPulso)
{
    const CasoPratica& caso = GetParam();
    fachada()->setContagem(caso.contagem);
    fachada()->setTreinador(*Treinador::deTexto(QString::fromLatin1(caso.treinador)));
    fachada()->setLacuna(*Lacuna::deTexto(QString::fromLatin1(caso.lacuna)));
    if (caso.acentos)
        definirAcentos(caso.batidas, caso.unidade, caso.acentos);
    fachada()->setSubdivisao(Subdivisao(caso.subdivisao));
    Sonoridade sonoridade;
    sonoridade.setIntensidade(Som::normal, caso.normal);
    fachada()->setSonoridade(sonoridade);

    VisorGravado visor;
    const int ate = caso.batidasOuvidas * (caso.unidade == 8 ? 24 : 48);
    const Cronometro::time_point inicio = iniciar(caso.batidas, caso.unidade, caso.trechos.front().tempo);
    if (caso.mudanca) {
        // Within the clock's lookahead (a quarter second) of that beat, well before its deadline.
        rodarAte(inicio + prazo(caso, caso.mudanca->pulso) - std::chrono::milliseconds(150));
        ajustar(*caso.mudanca, caso);
    }
    rodarAte(inicio + prazo(caso, ate) + std::chrono::milliseconds(400));
    sequenciador()->parar();
    EXPECT_EQ(posicionar(gravador->mensagens(), caso.trechos, ate), caso.toques);
    EXPECT_EQ(fila(visor, caso.batidasOuvidas), caso.fila);
}

// Velocities with the default sounds: 127 strong and normal, 64 soft, 76 a
// subdivision; 102 a normal beat at 80 %. The drum kit: 36 and 42 on beat 1,
// 42 on the others, 44 between them; 37 the count-in.
INSTANTIATE_TEST_SUITE_P(
    Casos, PraticaNoJack,
    ::testing::Values(
        // No subdivision during the count, at the normal beat's loudness
        // whatever the pattern; beat 1 one beat after its last click.
        CasoPratica{.nome = "contagemDeUmCompassoEntraNoPadrao",
                    .batidas = 4,
                    .unidade = 4,
                    .trechos = {{0, 120}},
                    .contagem = 1,
                    .acentos = "Xxox",
                    .subdivisao = Subdivisao::Tipo::duas,
                    .normal = 80,
                    .batidasOuvidas = 9,
                    .toques = "0:37/102 48:37/102 96:37/102 144:37/102 192:36/127 192:42/127 216:44/76 240:42/102 "
                              "264:44/76 288:42/64 312:44/76 336:42/102 360:44/76 384:36/127 384:42/127 408:44/76",
                    .fila = "c0 c1 c2 c3 b0 b1 b2 b3 b0"},
        CasoPratica{.nome = "contagemDeDoisCompassosDeColcheias",
                    .batidas = 3,
                    .unidade = 8,
                    .trechos = {{0, 120}},
                    .contagem = 2,
                    .batidasOuvidas = 10,
                    .toques = "0:37/127 24:37/127 48:37/127 72:37/127 96:37/127 120:37/127 144:36/127 144:42/127 "
                              "168:42/127 192:42/127 216:36/127 216:42/127",
                    .fila = "c0 c1 c2 c0 c1 c2 b0 b1 b2 b0"},
        // Bars 1 and 2 at 100, 3 and 4 at 105, 5 on at 110; the beat before
        // each step still on the old grid.
        CasoPratica{.nome = "degrausDeCincoACadaDoisCompassos",
                    .batidas = 2,
                    .unidade = 4,
                    .trechos = {{0, 100}, {240, 105}, {432, 110}},
                    .treinador = "step +5 every 2 to 110",
                    .batidasOuvidas = 15,
                    .toques = "0:42/127 48:36/127 48:42/127 96:42/127 144:36/127 144:42/127 192:42/127 240:36/127 "
                              "240:42/127 288:42/127 336:36/127 336:42/127 384:42/127 432:36/127 432:42/127 "
                              "480:42/127 528:36/127 528:42/127 576:42/127 624:36/127 624:42/127 672:42/127",
                    .fila = "b1 b0 b1 b0 b1 t105 b0 b1 b0 b1 t110 b0 b1 b0 b1 b0 b1"},
        // Each bar adds 60 x its length before in minutes (2 s at 60, 1.94 s
        // at 62...), rounded: 62, then 63.94, then 65.81 held at 64.
        CasoPratica{.nome = "rampaSomaOCompassoAnterior",
                    .batidas = 2,
                    .unidade = 4,
                    .trechos = {{0, 60}, {144, 62}, {240, 64}},
                    .treinador = "ramp +60/min to 64",
                    .batidasOuvidas = 9,
                    .toques = "0:42/127 48:36/127 48:42/127 96:42/127 144:36/127 144:42/127 192:42/127 240:36/127 "
                              "240:42/127 288:42/127 336:36/127 336:42/127 384:42/127",
                    .fila = "b1 b0 b1 t62 b0 b1 t64 b0 b1 b0 b1"},
        CasoPratica{.nome = "repeatVoltaAoTempoDoInicio",
                    .batidas = 2,
                    .unidade = 4,
                    .trechos = {{0, 100}, {144, 110}, {240, 120}, {336, 100}, {432, 110}},
                    .treinador = "step +10 every 1 to 120 repeat",
                    .batidasOuvidas = 11,
                    .toques = "0:42/127 48:36/127 48:42/127 96:42/127 144:36/127 144:42/127 192:42/127 240:36/127 "
                              "240:42/127 288:42/127 336:36/127 336:42/127 384:42/127 432:36/127 432:42/127 "
                              "480:42/127",
                    .fila = "b1 b0 b1 t110 b0 b1 t120 b0 b1 t100 b0 b1 t110 b0 b1"},
        // Bar 3 silent, subdivisions too, its beats still on the row; the
        // subdivision of the beat before it belongs to bar 2.
        CasoPratica{.nome = "tocaDoisCalaUm",
                    .batidas = 3,
                    .unidade = 8,
                    .trechos = {{0, 120}},
                    .lacuna = "play 2 mute 1",
                    .subdivisao = Subdivisao::Tipo::duas,
                    .batidasOuvidas = 12,
                    .toques = "0:42/127 12:44/76 24:42/127 36:44/76 48:36/127 48:42/127 60:44/76 72:42/127 84:44/76 "
                              "96:42/127 108:44/76 120:36/127 120:42/127 132:44/76 144:42/127 156:44/76 168:42/127 "
                              "180:44/76 264:36/127 264:42/127 276:44/76",
                    .fila = "b1 b2 b0 b1 b2 b0 b1 b2 b0 b1 b2 b0"},
        // The lead-in beats belong to no bar: they sound.
        CasoPratica{.nome = "aleatoriaCemCalaTodosOsCompassos",
                    .batidas = 3,
                    .unidade = 8,
                    .trechos = {{0, 120}},
                    .lacuna = "random 100",
                    .batidasOuvidas = 8,
                    .toques = "0:42/127 24:42/127",
                    .fila = "b1 b2 b0 b1 b2 b0 b1 b2"},
        CasoPratica{.nome = "aleatoriaZeroTocaTodos",
                    .batidas = 3,
                    .unidade = 8,
                    .trechos = {{0, 120}},
                    .lacuna = "random 0",
                    .batidasOuvidas = 8,
                    .toques = "0:42/127 24:42/127 48:36/127 48:42/127 72:42/127 96:42/127 120:36/127 120:42/127 "
                              "144:42/127 168:42/127",
                    .fila = "b1 b2 b0 b1 b2 b0 b1 b2"},
        // Both trainers count bar 1 from the first beat 1 after the count;
        // bar 2 steps while muted, and bar 3 is on the grid it began.
        CasoPratica{.nome = "contagemNaoEhCompassoDosTreinadores",
                    .batidas = 2,
                    .unidade = 4,
                    .trechos = {{0, 100}, {192, 110}, {288, 120}},
                    .contagem = 1,
                    .treinador = "step +10 every 1 to 120",
                    .lacuna = "play 1 mute 1",
                    .batidasOuvidas = 11,
                    .toques = "0:37/127 48:37/127 96:36/127 96:42/127 144:42/127 288:36/127 288:42/127 336:42/127 "
                              "480:36/127 480:42/127",
                    .fila = "c0 c1 b0 b1 t110 b0 b1 t120 b0 b1 b0 b1 b0"},
        // The step at bar 3 was handled ahead; the new pattern takes it back
        // and the clock hands its ticks out again: one step, on the old grid,
        // and no click of the old pattern.
        CasoPratica{.nome = "passoDesfeitoPorNovoPadraoUmaSoVez",
                    .batidas = 2,
                    .unidade = 4,
                    .trechos = {{0, 100}, {240, 110}},
                    .treinador = "step +10 every 2 to 120",
                    .mudanca = Mudanca{240, Ajuste::acentos, "ox"},
                    .batidasOuvidas = 9,
                    .toques = "0:42/127 48:36/127 48:42/127 96:42/127 144:36/127 144:42/127 192:42/127 240:42/64 "
                              "288:42/127 336:42/64 384:42/127",
                    .fila = "b1 b0 b1 b0 b1 t110 b0 b1 b0 b1"},
        CasoPratica{.nome = "treinadorLigadoAntesDoCompassoJaPassa",
                    .batidas = 2,
                    .unidade = 4,
                    .trechos = {{0, 100}, {144, 110}, {240, 120}},
                    .mudanca = Mudanca{144, Ajuste::treinador, "step +10 every 1 to 120"},
                    .batidasOuvidas = 7,
                    .toques = "0:42/127 48:36/127 48:42/127 96:42/127 144:36/127 144:42/127 192:42/127 240:36/127 "
                              "240:42/127 288:42/127",
                    .fila = "b1 b0 b1 t110 b0 b1 t120 b0 b1"},
        CasoPratica{.nome = "lacunaLigadaAntesDoCompassoJaCala",
                    .batidas = 2,
                    .unidade = 4,
                    .trechos = {{0, 120}},
                    .mudanca = Mudanca{144, Ajuste::lacuna, "play 1 mute 1"},
                    .batidasOuvidas = 8,
                    .toques = "0:42/127 48:36/127 48:42/127 96:42/127 240:36/127 240:42/127 288:42/127",
                    .fila = "b1 b0 b1 b0 b1 b0 b1 b0"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A new tempo in the count's first bar, a new pattern in its last beat (two
// beats before beat 2 plays it, for a main thread that runs late) and a new
// tempo after it: the count goes on where it was, and never comes again.
TEST_F(Pratica, contagemNaoSeRepeteComNovoTempoOuPadrao)
{
    fachada()->setContagem(2);
    VisorGravado visor;
    int contagens = 0;
    int batidas = 0;
    visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
        if (notificacao.tipo == Tipo::contagem) {
            ++contagens;
            if (contagens == 2)
                fachada()->setTempo(150);
            if (contagens == 4)
                definirAcentos(2, 4, "Xo");
        }
        if (notificacao.tipo == Tipo::batidaAtual && ++batidas == 2)
            fachada()->setTempo(130);
    };
    iniciar(2, 4, 120);
    ASSERT_TRUE(gravador->esperarMensagens(14, 20000));
    sequenciador()->parar();
    EXPECT_EQ(notas(gravador->mensagens(), 14),
              "37/127 37/127 37/127 37/127 36/127 42/127 42/64 36/127 42/127 42/64 36/127 42/127 42/64 36/127");
    EXPECT_EQ(fila(visor, 10), "c0 c1 c0 c1 b0 b1 b0 b1 b0 b1");
}

// A new signature during the count ends it: the new bar's lead-in, then beat 1.
TEST_F(Pratica, novoCompassoEncerraAContagem)
{
    fachada()->setContagem(1);
    VisorGravado visor;
    int contagens = 0;
    visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
        if (notificacao.tipo == Tipo::contagem && ++contagens == 2) {
            fachada()->setCompasso(3, 4);
            fachada()->limparMetronomo();
        }
    };
    iniciar(4, 4, 120);
    ASSERT_TRUE(gravador->esperarMensagens(11, 20000));
    sequenciador()->parar();
    std::vector<MensagemGravada> toques = gravador->mensagens();
    std::erase_if(toques, [](const MensagemGravada& mensagem) { return mensagem.bytes[0] != 0x99; });
    const auto fimDaContagem = std::find_if(toques.begin(), toques.end(),
                                            [](const MensagemGravada& mensagem) { return mensagem.bytes[1] != 37; });
    // Two count clicks before the change, or three from a main thread a beat late.
    const auto contadas = fimDaContagem - toques.begin();
    EXPECT_TRUE(contadas == 2 || contadas == 3) << contadas;
    EXPECT_EQ(notas({fimDaContagem, toques.end()}, 8), "42/127 42/127 36/127 42/127 42/127 42/127 36/127 42/127");
    EXPECT_EQ(fila(visor, static_cast<int>(contadas) + 6),
              (contadas == 3 ? "c0 c1 c2" : "c0 c1") + std::string(" b1 b2 b0 b1 b2 b0"));
}

// Tick by tick, without the clock: the count's first beat is one beat after
// the start, and beat 1, with the bar's lamp, one beat after its last.
TEST(Contagem, umaBatidaAposOInicioEOCompassoUmAposElas)
{
    Metronomo::getInstancia()->setCompasso(4, 4);
    Metronomo::getInstancia()->setContagem(1);
    sequenciador()->limpar();
    sequenciador()->prepararInicio(120);
    VisorGravado visor;
    QStringList vistas;
    int pulso = 0;
    visor.aoNotificar = [&](const VisorGravado::Notificacao& notificacao) {
        if (notificacao.tipo == Tipo::contagem)
            vistas << QStringLiteral("%1:c%2").arg(pulso).arg(notificacao.valor);
        else if (notificacao.tipo == Tipo::batidaAtual)
            vistas << QStringLiteral("%1:b%2").arg(pulso).arg(notificacao.valor);
        else if (notificacao.tipo == Tipo::compasso && notificacao.valor == 1)
            vistas << QStringLiteral("%1:compasso").arg(pulso);
    };
    for (pulso = 1; pulso <= 5 * 48; ++pulso)
        sequenciador()->processarPulso();
    EXPECT_EQ(vistas.join(u' ').toStdString(), "48:c0 96:c1 144:c2 192:c3 240:b0 240:compasso");
}

}  // namespace
