// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QFrame;

// Walks the MIDI output devices in order, plays a test scale on each and
// returns the index of the first one the user hears.
class TformAssistenteConfiguracaoDriver : public QDialog {
    Q_OBJECT

public:
    explicit TformAssistenteConfiguracaoDriver(QWidget* pai = nullptr);

    // Shows the dialog modally; the confirmed index, -1 after Cancel, else 0.
    int executar();
    // Every way of closing passes here, so the next showing starts clean.
    void done(int resultadoDialogo) override;

protected:
    void showEvent(QShowEvent* evento) override;
    // Esc works as Cancel while Cancel can be pressed; otherwise as the close box.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    enum Passo { testar = 0, perguntar = 1, cancelar = 2, escutado = 3, naoAbriu = 4 };

    QString texto(const QString& chave) const;
    QString texto(const QString& chave, const QString& padrao) const;
    void atualizarPasso();
    void mostrarBotoes(QPushButton* esquerda, QPushButton* direita);
    void mostrarFinal();
    void tocarEscalaTeste();
    void FormShow();
    void FormClose();
    void btnProsseguirClick();
    void btnEscutandoClick();
    void btnNaoEscutandoClick();
    void btnCancelarClick();
    void btnFinalizarClick();
    void lblLinkVolumeWindowsClick();

    QFrame* Panel1;
    QPushButton* btnEscutando;
    QPushButton* btnNaoEscutando;
    QPushButton* btnProsseguir;
    QPushButton* btnCancelar;
    QPushButton* btnFinalizar;
    QFrame* Panel2;
    QLabel* Image1;
    QLabel* lblTitulo1;
    QLabel* lblExplicacao1;
    QLabel* lblLinkVolumeWindows;
    QLabel* lblTitulo2;
    QLabel* lblExplicacao2;

    QStringList listaDrivers;
    int indiceDriver = 0;
    int passo = testar;
    int resultado = 0;
    // Why the device under test could not be applied, for its step.
    QString falhaDispositivo;
};

extern TformAssistenteConfiguracaoDriver* formAssistenteConfiguracaoDriver;
