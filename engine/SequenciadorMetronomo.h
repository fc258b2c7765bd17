#pragma once

#include "engine/Sequenciador.h"

// The metronome's tick handler: swings the needle, counts ticks into beats and
// beats into bars, clicks on every beat and accents the first beat of every bar.
class SequenciadorMetronomo : public Sequenciador {
public:
    static SequenciadorMetronomo* getInstancia();

    // Restarts the beat and bar counts; the needle keeps its direction.
    void limpar();
    void processarPulso() override;
    void atualizarPonteiro();

private:
    SequenciadorMetronomo();

    int contadorPulsos = 0;
    int contadorBatidas = 0;
    int deslocamentoPonteiro = 0;
    int anguloPonteiro = 0;
    bool sentidoPonteiro = true;
};
