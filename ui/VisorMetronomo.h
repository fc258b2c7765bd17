// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the engine shows while the metronome runs: the swinging needle, the
// beat and bar indicators and the beat of the bar that sounds. The main window implements it and registers itself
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
};
