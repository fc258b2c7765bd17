#pragma once

#include "controls/EstadoShift.h"

#include <Qt>

// The behaviour of the main window's metronome panel: metronome and tap mode,
// start and stop, the time signature, the tap button, the tempo display, the
// plus and minus buttons and the knob. The knob's value is the panel's tempo.
class ProcessadorAbaMetronomo {
public:
    // The first call needs the main window and sets the panel up: metronome
    // mode, stopped, 135 BPM, "4/4". A clock that cannot be opened raises here.
    static ProcessadorAbaMetronomo* getInstancia();
    // The panel once set up, else null; never creates it.
    static ProcessadorAbaMetronomo* existente();

    // Button captions and the window's face from the language.
    void carregarTextos();
    void selecionarMetronomo();
    // Also stops a running metronome.
    void selecionarTAP();
    void iniciar();
    void parar();
    void cliqueTAP();
    void alterarCompasso();
    // No limits of its own: the tempo may step past the knob's range.
    void alterarTempo(int passo);
    void mostrarBPM(int bpm);
    // Knob mouse events; x and y relative to the knob.
    void pressionarBotao(Qt::MouseButton button, EstadoShift shift, int x, int y);
    void arrastarBotao(EstadoShift shift, int x, int y);
    void soltarBotao();
    // Turns the knob by passo within its sweep (keys, wheel, assistive
    // technology) and follows it as a mouse turn would.
    void girarBotao(int passo);
    // The knob's value and its sweep.
    int getTempo() const;
    int getTempoMinimo() const;
    int getTempoMaximo() const;

private:
    ProcessadorAbaMetronomo();
    // Shows the knob's value and, while running, re-times the clock with it.
    void aplicarValorBotao();

    bool arrastando = false;
    bool modoMetronomo = false;
};
