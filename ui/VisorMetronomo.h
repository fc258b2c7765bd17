#pragma once

// What the engine shows while the metronome runs: the swinging needle and the
// beat and bar indicators. The main window implements it and registers itself
// with FachadaGUI.
class VisorMetronomo {
public:
    virtual ~VisorMetronomo() = default;
    // Degrees; positive turns the needle counter-clockwise.
    virtual void setAnguloPonteiro(int graus) = 0;
    virtual void setBatidaVisivel(bool visivel) = 0;
    virtual void setCompassoVisivel(bool visivel) = 0;
};
