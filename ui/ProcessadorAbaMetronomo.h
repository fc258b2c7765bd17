// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/EstadoShift.h"
#include "engine/Acentos.h"
#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"

#include <QList>
#include <QTimer>
#include <Qt>

class ObservadorPainel;
struct EstadoMusico;

// The behaviour of the main window's metronome panel: metronome and tap mode,
// start and stop, the time signature, the tap button, the tempo display, the
// plus and minus buttons and the knob; and the bar as the musician shapes it:
// the accent of every beat, the subdivision, the sounds and the volume. The
// knob's value is the panel's tempo. What the musician sets comes back at the
// next start.
class ProcessadorAbaMetronomo {
public:
    // The percent of volume a step of the keys or of the volume slider moves.
    static constexpr int passoVolume = 5;

    // The first call needs the main window and sets the panel up: metronome
    // mode, stopped, at the tempo and signature the musician left (135 BPM and
    // "4/4" the first time). A clock that cannot be opened raises here.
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
    // Turns the knob to bpm, as a press on the knob at that tempo would.
    void setTempo(int bpm);
    // The knob's value and its sweep.
    int getTempo() const;
    int getTempoMinimo() const;
    int getTempoMaximo() const;

    bool getTocando() const;
    bool getModoMetronomo() const;
    // The place in the signature list of the signature it shows, and choosing
    // one there, as the list itself does.
    int getCompasso() const;
    void setCompasso(int indice);

    // The accents of the signature the list shows.
    Acentos getAcentos() const;
    // A pattern of another length than that signature's bar is ignored.
    void setAcentos(const Acentos& acentos);
    // A tap on a beat's mark: strong, normal, soft, silent and round again.
    void alternarAcento(int batida);
    Subdivisao getSubdivisao() const;
    // One the signature does not offer is ignored.
    void setSubdivisao(const Subdivisao& subdivisao);
    // The next subdivision the signature offers, round again after the last.
    void proximaSubdivisao(int passo);
    Sonoridade getSonoridade() const;
    void setSonoridade(const Sonoridade& sonoridade);
    void proximoKit(int passo);
    void alterarVolume(int passo);
    // The sounds window, modal: what it sets is heard at once.
    void abrirSons();

    // Told of every change from now on; not owned.
    void observar(ObservadorPainel* observador);
    void esquecer(ObservadorPainel* observador);
    // Writes the musician's state now rather than a moment after the last change.
    void salvarEstado();

private:
    ProcessadorAbaMetronomo();
    // Shows the knob's value and, while running, re-times the clock with it.
    void aplicarValorBotao();
    void aplicarEstado(const EstadoMusico& estado);
    EstadoMusico estadoAtual() const;
    // The beat row, the subdivision list, the kit and the volume as they are set.
    void mostrarBarra();
    // Tells the observers and saves the state a moment later.
    void avisar();

    bool arrastando = false;
    bool modoMetronomo = false;
    QList<ObservadorPainel*> observadores;
    QTimer gravacao;
};
