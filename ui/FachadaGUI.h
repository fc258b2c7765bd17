// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <chrono>
#include <deque>

class VisorMetronomo;

// The one way by which the engine changes the interface. Until a main window
// registers itself, every notification does nothing. A tick is handled ahead of
// its deadline, and what it shows is shown at that deadline, when its click
// sounds, so the eye and the ear agree.
class FachadaGUI {
public:
    using Cronometro = std::chrono::steady_clock;

    static FachadaGUI* getInstancia();

    // The window that shows the notifications, or nullptr for none; not owned.
    void setVisor(VisorMetronomo* visor);

    void setAnguloPonteiro(int graus);
    void setBatidaVisivel(bool visivel);
    void setCompassoVisivel(bool visivel);
    // The beat of the bar whose click sounds, 0 for beat 1.
    void setBatidaAtual(int batida);
    // The count-in's beat whose click sounds, 0 for the first of a bar.
    void setContagem(int batida);
    // The tempo the metronome changed to by itself (the speed trainer).
    void setTempoTocado(int bpm);
    // What the ticks whose deadline is at or after desde were to show is not shown.
    void retirar(Cronometro::time_point desde);

private:
    enum class Tipo { angulo, batida, compasso, batidaAtual, contagem, tempo };
    struct Notificacao {
        Cronometro::time_point quando;
        Tipo tipo;
        int valor;
    };

    FachadaGUI();
    void notificar(Tipo tipo, int valor);
    void mostrar(const Notificacao& notificacao);
    void mostrarVencidas();

    VisorMetronomo* visor = nullptr;
    // Waiting for their moment, in order.
    std::deque<Notificacao> pendentes;
    QTimer temporizador;
};
