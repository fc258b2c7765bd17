// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/EstadoShift.h"
#include "engine/Acentos.h"
#include "engine/Lacuna.h"
#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"
#include "engine/Treinador.h"
#include "settings/Repertorio.h"

#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <Qt>

class ObservadorPainel;
struct EstadoMusico;

// The behaviour of the main window's metronome panel: metronome and tap mode,
// start and stop, the time signature, the tap button, the tempo display, the
// plus and minus buttons and the knob; and the bar as the musician shapes it:
// the accent of every beat, the subdivision, the sounds and the volume. The
// knob's value is the panel's tempo. And practice: a count-in, the speed and
// gap trainers, and the time played. What the musician sets comes back at the
// next start. And the setlist: the whole state kept under names, and recalled.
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
    // Turns the knob to the tempo the metronome now plays at by itself (the
    // speed trainer's step); the clock already plays it.
    void seguirTempo(int bpm);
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

    // Bars of count-in before the pattern at a start, 0 to 2.
    int getContagem() const;
    void setContagem(int compassos);
    // With the speed trainer on, a stop brings the knob back to the tempo of
    // the start, so that the next start plays the exercise again.
    Treinador getTreinador() const;
    void setTreinador(const Treinador& treinador);
    Lacuna getLacuna() const;
    void setLacuna(const Lacuna& lacuna);
    // The practice window, modal: what it sets is heard from the next beat 1.
    void abrirPratica();
    // How long the metronome has played since the time was last reset, in
    // milliseconds: the runs added up, the pauses between them left out.
    qint64 getTempoPraticado() const;
    void zerarTempoPraticado();

    // The setlist, in the musician's order, in a file of its own beside the state file.
    const Repertorio& getRepertorio() const;
    // The preset last recalled or saved, empty for none. Changing a setting
    // afterwards keeps it: the name tells which preset the settings came from.
    QString getPreset() const;
    // Applies a preset of the list through the controls' paths, while playing
    // from the next beat not yet sounded. False for a name the list has not.
    bool recuperarPreset(const QString& nome);
    // Recalls the preset before (-1) or after (1) the current one, nothing past
    // either end of the list; with none current, the last or the first.
    void passarPreset(int passo);
    // Changes of the list, each written to its file at once. A file that cannot
    // be written raises ErroArquivo and leaves the list as it was. Names given
    // are valid (problemaNome) and, for a rename, no other preset's.
    // The state as it is under that name: a new preset at the end, or the one
    // of that name overwritten. It becomes the current one.
    void salvarPreset(const QString& nome);
    void renomearPreset(int indice, const QString& nome);
    void excluirPreset(int indice);
    void moverPreset(int indice, int passo);
    // Adds the presets of a setlist file, decidir choosing for each one whose
    // name the list has. A file that cannot be read raises ErroArquivo with
    // what is wrong in it, and nothing changes.
    void importarPresets(const QString& caminho, const Repertorio::Decisao& decidir);
    // The whole list into a setlist file; raises ErroArquivo when it cannot be written.
    void exportarPresets(const QString& caminho) const;
    // The setlist window, modal.
    void abrirRepertorio();
    // Tells in a box of a setlist file that could not be read at the start.
    void avisarDanoRepertorio();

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
    // Shows the time played and, while playing, waits for its next whole second.
    void mostrarTempoPraticado();
    // After a run: its time into the time played, the knob back where the
    // speed trainer started.
    void terminarExecucao();
    // The current preset's name on the face.
    void mostrarPreset();

    bool arrastando = false;
    bool modoMetronomo = false;
    QList<ObservadorPainel*> observadores;
    QTimer gravacao;
    // The tempo of the last start, the knob's when a trainer brings it back.
    int tempoDoInicio = 0;
    // Played in the runs before this one, and this run's clock.
    qint64 praticadoAntes = 0;
    QElapsedTimer trechoPraticado;
    QTimer relogioPratica;
    Repertorio repertorio;
    QString preset;
};
