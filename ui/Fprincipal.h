// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/EstadoShift.h"
#include "ui/VisorMetronomo.h"

#include <QPoint>
#include <QWidget>

#include <optional>

class ControleImagem;
class ImagemGiratoria;
class LinhaBatidas;
class QComboBox;
class QLabel;
class QSlider;
class QTimer;
class ReprodutorFlash;
class TOrvelButton3D;

// The main window: a borderless window cut to the shape of its face, with the
// metronome panel, close and minimise keys and the banner strip. Its handlers
// are thin: the panel's behaviour is ProcessadorAbaMetronomo's. Every error
// that leaves a handler is shown in the application's standard error box.
class TformPrincipal : public QWidget, public VisorMetronomo {
    Q_OBJECT

public:
    // Builds the controls, sets the panel up, reads the banner folder, shapes
    // the window and loads the first banner. Raises what ends the start-up:
    // a clock that cannot be opened, no banner to show.
    TformPrincipal();
    ~TformPrincipal() override;

    void setAnguloPonteiro(int graus) override;
    void setBatidaVisivel(bool visivel) override;
    void setCompassoVisivel(bool visivel) override;
    void setBatidaAtual(int batida) override;
    void setContagem(int batida) override;
    void setTempoTocado(int bpm) override;

    // The controls, in creation order: later ones lie above earlier ones.
    ControleImagem* imgBackGround;
    TOrvelButton3D* btnMetronomoParar;
    TOrvelButton3D* btnMetronomoTAPClique;
    TOrvelButton3D* btnMetronomoIniciar;
    TOrvelButton3D* btnMetronomoSelecionarTAP;
    TOrvelButton3D* btnMetronomoSelecionar;
    ControleImagem* btnMetronomoSelecionado;
    ControleImagem* btnTapSelecionado;
    TOrvelButton3D* OrvelButton3Dclose;
    TOrvelButton3D* OrvelButton3Dminimize;
    TOrvelButton3D* btnMenosTempo;
    TOrvelButton3D* btnMaisTempo;
    QComboBox* comboCompassoMetronomo;
    QWidget* panelMetronomoBPM;
    ControleImagem* Image8;
    QLabel* lblMetronomoBPM;
    QWidget* panelMetronomoBatida;
    ControleImagem* imgMetronomoBatida;
    QWidget* panelMetronomoCompasso;
    ControleImagem* imgMetronomoCompasso;
    QWidget* panelMetronomoFundoVel;
    ControleImagem* imgMetronomoFundoVel;
    ImagemGiratoria* btnMetronomoBMP;
    QWidget* panelMetronomoPonteiro;
    ControleImagem* Image4;
    ImagemGiratoria* rotateImagePonteiro;
    // The bar as the musician shapes it, where the speaker grille was.
    LinhaBatidas* linhaBatidas;
    QComboBox* comboSubdivisaoMetronomo;
    QComboBox* comboKitMetronomo;
    QSlider* sliderVolumeMetronomo;
    TOrvelButton3D* btnMetronomoSons;
    // The time played, and the key of the practice window.
    QWidget* panelMetronomoPratica;
    QLabel* lblMetronomoPratica;
    TOrvelButton3D* btnMetronomoPratica;
    // The key of the setlist window, and the current preset's name beside it.
    TOrvelButton3D* btnMetronomoRepertorio;
    QWidget* panelMetronomoRepertorio;
    QLabel* lblMetronomoRepertorio;
    ReprodutorFlash* flash;
    QTimer* TimerBanner;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void criarControles();
    void ativarFormato();
    void centralizarNaTela();
    void carregarBanner();

    void FormShow();
    void FormClose();
    void imgBackGroundMouseDown(Qt::MouseButton botao, EstadoShift shift, int x, int y);
    void imgBackGroundMouseMove(EstadoShift shift, int x, int y);
    void OrvelButton3DcloseClick();
    void OrvelButton3DminimizeClick();
    void btnMetronomoSelecionarTAPClick();
    void TimerBannerTimer();

    // Where the face was grabbed, while the window follows the mouse itself
    // because the desktop offers no window move of its own.
    std::optional<QPoint> pontoArraste;
};

// The application's main window; set while it is being built.
extern TformPrincipal* formPrincipal;
