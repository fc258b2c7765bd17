// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the engine shows while the metronome runs: the swinging needle, the
// beat and bar indicators, the beat of the bar or of the count-in that sounds,
// and the tempo when the speed trainer changes it. The main window implements it and registers itself
// with FachadaGUI.
class VisorMetronomo {
public:
    virtual ~VisorMetronomo() = default;
    // Degrees; positive turns the needle counter-clockwise.
    virtual void setAnguloPonteiro(int graus) = 0;
    virtual void setBatidaVisivel(bool visivel) = 0;
    virtual void setCompassoVisivel(bool visivel) = 0;
    // The beat whose click sounds now, 0 for beat 1.
    virtual void setBatidaAtual(int batida) = 0;
    // The count-in's beat whose click sounds now, 0 for the first of a bar.
    virtual void setContagem(int batida) = 0;
    // The tempo the metronome plays at from now on, changed by itself.
    virtual void setTempoTocado(int bpm) = 0;
};
