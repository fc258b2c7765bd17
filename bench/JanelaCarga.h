// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/VisorMetronomo.h"

#include <QTimer>
#include <QWidget>
#include <cstdint>

class ControleImagem;
class ImagemGiratoria;
class LinhaBatidas;

// Keeps the main thread busy the way a user does: the metronome's face with
// the tempo knob being dragged round and round, the needle swinging as often as
// it is ever redrawn (179 quarter notes per minute, every 8th tick), and the
// lamps and the beat row lit and put out by the engine.
class JanelaCarga : public QWidget, public VisorMetronomo {
public:
    JanelaCarga();
    ~JanelaCarga() override;

    // CPU seconds the main thread has spent on this window so far: moving the
    // knob and the needle, and repainting what changed (the engine's lamps
    // too). Of the whole process's CPU, that much is the load's own work, which
    // a player without a window does not do.
    double segundosDesenho() const;

    void setAnguloPonteiro(int graus) override;
    void setBatidaVisivel(bool visivel) override;
    void setCompassoVisivel(bool visivel) override;
    void setBatidaAtual(int batida) override;
    void setContagem(int batida) override;
    void setTempoTocado(int) override {}

protected:
    bool event(QEvent* evento) override;

private:
    template <typename Trabalho>
    void contar(Trabalho trabalho);

    ImagemGiratoria* botao;
    ImagemGiratoria* ponteiro;
    ControleImagem* batida;
    ControleImagem* compasso;
    LinhaBatidas* linha;
    QTimer arrasto;
    QTimer balanco;
    int passoPonteiro = 0;
    std::int64_t nanossegundosDesenho = 0;
};
