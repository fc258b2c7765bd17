// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Sequenciador.h"
#include "engine/Sonoridade.h"

#include <chrono>
#include <deque>
#include <optional>
#include <random>

// The metronome's tick handler: swings the needle, counts ticks into beats and
// beats into bars, and plays every beat at its accent level with the clicks of
// its subdivision after it. The accented beat, beat 1, is the one that
// completes a bar: after a start the first beat heard is beat 2, unless a
// count-in leads into beat 1. At every beat 1 the gap trainer decides whether
// the bar sounds and the speed trainer whether the tempo changes, from that
// beat on.
class SequenciadorMetronomo : public Sequenciador {
public:
    static SequenciadorMetronomo* getInstancia();

    // Restarts the beat and bar counts and ends a count-in; the needle keeps
    // its direction.
    void limpar();
    // Sets a start up, once the counts are cleared and the signature set: the
    // count-in, the bars counted from the first, the speed trainer from
    // tempoInicial.
    void prepararInicio(int tempoInicial);
    // The ticks handled ahead are undone and handed out again by the clock,
    // with the counts they found, so that from the next tick whose deadline has
    // not come everything plays the bar as it is set now.
    void refazer();
    void processarPulso() override;
    void atualizarPonteiro();

protected:
    void retirarAdiantados() override;

private:
    using Cronometro = std::chrono::steady_clock;

    // What a tick changes.
    struct Estado {
        int contadorPulsos;
        int contadorBatidas;
        int deslocamentoPonteiro;
        int anguloPonteiro;
        bool sentidoPonteiro;
        int batidaSoando;
        int contagemRestante;
        int compasso;
        bool compassoMudo;
        double tempoTreino;
    };
    // A tick handled ahead of its deadline, the clock's tempo it was handed
    // out at, and the state it found.
    struct PulsoAdiantado {
        Cronometro::time_point prazo;
        int tempo;
        Estado antes;
    };

    SequenciadorMetronomo();
    Estado estado() const;
    void restaurar(const Estado& antes);
    // Undoes the ticks handled ahead, lets recomecar change the counts, and has
    // the clock hand those ticks out again on the grid they had.
    template <typename Recomeco>
    void reprocessarAdiantados(Recomeco recomecar);
    void contar(int batidasPorCompasso);
    void comecarCompasso(int batidasPorCompasso, int pulsosPorBatida);
    void seguirTreinador(int batidasPorCompasso, int pulsosPorBatida);
    void tocarBatida();
    void tocar(Som som);
    void tocarNotas(const std::array<int, 2>& notas, int velocidade);
    // The ticks whose deadline has come can no longer be taken back.
    void esquecerVencidos();
    // Undoes the ticks handled ahead whose deadline has not come: their state,
    // their notes and what they were to show. Returns the first of them.
    std::optional<PulsoAdiantado> desfazerAdiantados();

    int contadorPulsos = 0;
    int contadorBatidas = 0;
    int deslocamentoPonteiro = 0;
    int anguloPonteiro = 0;
    bool sentidoPonteiro = true;
    // The beat of the bar that sounded last, 0 for beat 1, whose subdivision
    // the ticks after it play; -1 before the first beat after a clear.
    int batidaSoando = -1;
    // Beats of count-in still to come.
    int contagemRestante = 0;
    // The bar playing, 1 for the first whole bar since the start; 0 before it.
    int compasso = 0;
    bool compassoMudo = false;
    // The speed trainer's tempo, fractional on a ramp, and the tempo it started from.
    double tempoTreino = 0;
    int tempoInicio = 0;
    std::mt19937 sorteador{std::random_device{}()};
    // The ticks handled whose deadline may not have come, oldest first.
    std::deque<PulsoAdiantado> adiantados;
};
