// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Sequenciador.h"
#include "engine/Sonoridade.h"

#include <chrono>
#include <deque>
#include <vector>

// The metronome's tick handler: swings the needle, counts ticks into beats and
// beats into bars, and plays every beat at its accent level with the clicks of
// its subdivision after it. The accented beat, beat 1, is the one that
// completes a bar: after a start the first beat heard is beat 2.
class SequenciadorMetronomo : public Sequenciador {
public:
    static SequenciadorMetronomo* getInstancia();

    // Restarts the beat and bar counts; the needle keeps its direction.
    void limpar();
    // The ticks handled ahead are handled again with the counts they found, so
    // that from the next tick whose deadline has not come everything plays the
    // bar as it is set now (accents, subdivision, sounds).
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
    };
    // A tick handled ahead of its deadline, and the state it found.
    struct PulsoAdiantado {
        Cronometro::time_point prazo;
        Estado antes;
    };

    SequenciadorMetronomo();
    Estado estado() const;
    // Undoes the ticks handled ahead, lets recomecar change the counts, and
    // hands those ticks to the handler again at their own deadlines.
    template <typename Recomeco>
    void reprocessarAdiantados(Recomeco recomecar);
    void tocarBatida();
    void tocar(Som som);
    // The ticks whose deadline has come can no longer be taken back.
    void esquecerVencidos();
    // Undoes the ticks handled ahead whose deadline has not come: their state,
    // their notes and what they were to show. Returns their deadlines.
    std::vector<Cronometro::time_point> desfazerAdiantados();

    int contadorPulsos = 0;
    int contadorBatidas = 0;
    int deslocamentoPonteiro = 0;
    int anguloPonteiro = 0;
    bool sentidoPonteiro = true;
    // The beat of the bar that sounded last, 0 for beat 1, whose subdivision
    // the ticks after it play; -1 before the first beat after a clear.
    int batidaSoando = -1;
    // The ticks handled whose deadline may not have come, oldest first.
    std::deque<PulsoAdiantado> adiantados;
};
