// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "banners/FilmeSimples.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>

// Plays a FilmeSimples in a loop at its own frame rate, scaled into the widget
// with its proportions kept. Frames fall on a grid of times from when it
// started playing, however late a wake-up comes, and it wakes only for the
// frames that change the picture: a still movie costs nothing at all.
class VistaFilmeSimples : public QWidget {
    Q_OBJECT
public:
    explicit VistaFilmeSimples(QWidget* parent = nullptr);

    // Shows the first frame of filme; nullptr shows nothing.
    void setFilme(std::shared_ptr<const FilmeSimples> filme);
    // Runs the frames while ativo; otherwise the current frame stays.
    void setAtivo(bool ativo);
    int quadroAtual() const { return quadro; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::shared_ptr<const FilmeSimples> filme;
    int quadro = 0;
    bool ativo = false;
    // The grid: frame quadroInicial was due when relogioGrade started.
    int quadroInicial = 0;
    QElapsedTimer relogioGrade;
    QTimer despertador;

    void reiniciarGrade();
    void avancar();
    void agendar(qint64 passosFeitos);
};
