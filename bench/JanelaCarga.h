#pragma once

#include "ui/VisorMetronomo.h"

#include <QTimer>
#include <QWidget>

class ControleImagem;
class ImagemGiratoria;

// Keeps the main thread busy the way a user does: the metronome's face with
// the tempo knob being dragged round and round, the needle swinging as often as
// it is ever redrawn (179 quarter notes per minute, every 8th tick), and the
// lamps lit and put out by the engine.
class JanelaCarga : public QWidget, public VisorMetronomo {
public:
    JanelaCarga();
    ~JanelaCarga() override;

    void setAnguloPonteiro(int graus) override;
    void setBatidaVisivel(bool visivel) override;
    void setCompassoVisivel(bool visivel) override;

private:
    ImagemGiratoria* botao;
    ImagemGiratoria* ponteiro;
    ControleImagem* batida;
    ControleImagem* compasso;
    QTimer arrasto;
    QTimer balanco;
    int passoPonteiro = 0;
};
