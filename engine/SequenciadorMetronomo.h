#pragma once

#include "engine/Sequenciador.h"

#include <chrono>
#include <deque>
#include <vector>

// The metronome's tick handler: swings the needle, counts ticks into beats and
// beats into bars, clicks on every beat and accents the first beat of every bar.
class SequenciadorMetronomo : public Sequenciador {
public:
    static SequenciadorMetronomo* getInstancia();

    // Restarts the beat and bar counts; the needle keeps its direction.
    void limpar();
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
    };
    // A tick handled ahead of its deadline, and the state it found.
    struct PulsoAdiantado {
        Cronometro::time_point prazo;
        Estado antes;
    };

    SequenciadorMetronomo();
    Estado estado() const;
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
    // The ticks handled whose deadline may not have come, oldest first.
    std::deque<PulsoAdiantado> adiantados;
};
