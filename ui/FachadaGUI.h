#pragma once

class VisorMetronomo;

// The one way by which the engine changes the interface. Until a main window
// registers itself, every notification does nothing.
class FachadaGUI {
public:
    static FachadaGUI* getInstancia();

    // The window that shows the notifications, or nullptr for none; not owned.
    void setVisor(VisorMetronomo* visor);

    void setAnguloPonteiro(int graus);
    void setBatidaVisivel(bool visivel);
    void setCompassoVisivel(bool visivel);

private:
    FachadaGUI() = default;

    VisorMetronomo* visor = nullptr;
};
