// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Acentos.h"

#include <QList>
#include <QWidget>

// The mark of one beat in the beat row: a stack of three lamps that shows the
// beat's accent level (three for strong, two for normal, one for soft, none
// for silent), in the face's blue; green while its click sounds, and all
// three amber while a count-in counts it.
class MarcaBatida : public QWidget {
    Q_OBJECT

public:
    MarcaBatida(int batida, QWidget* pai);

    int batida() const;
    NivelAcento nivel() const;
    void setNivel(NivelAcento nivel);
    enum class Luz { apagada, soando, contando };
    Luz luz() const;
    void setLuz(Luz luz);

Q_SIGNALS:
    // A left press and release, both on the mark.
    void OnClick();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    int numero;
    NivelAcento nivelAtual = NivelAcento::normal;
    Luz luzAtual = Luz::apagada;
    bool cliqueIniciado = false;
};

// One mark per beat of the bar, up to twelve, side by side and centred in the
// row, set apart in groups where the bar falls into groups (the threes of a
// compound bar), with the beats' numbers under them (in a crowded row, only
// those that open a group); the beat that sounds is lit, and so is the beat a
// count-in counts. A click on a mark asks for its next level; the row changes
// only when told.
class LinhaBatidas : public QWidget {
    Q_OBJECT

public:
    explicit LinhaBatidas(QWidget* pai);

    const Acentos& acentos() const;
    // As many marks as the pattern has beats, each at its level, in groups of
    // grupo beats (0 for none).
    void setAcentos(const Acentos& acentos, int grupo);
    // The beat whose click sounds, 0 for beat 1; -1 or a beat beyond the bar lights none.
    int atual() const;
    void setAtual(int batida);
    // The beat a count-in counts, lit in its own colour until the pattern's first beat.
    void setContagem(int batida);
    bool contando() const;
    // All twelve marks, beat 1 first; those beyond the bar are hidden.
    QList<QWidget*> marcas() const;

Q_SIGNALS:
    void OnAlternar(int batida);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void dispor();

    QList<MarcaBatida*> todas;
    Acentos padrao;
    int tamanhoGrupo = 0;
    // Every how many beats a number shows.
    int passoNumeros = 1;
    int batidaAtual = -1;
    bool contagem = false;

    void acender(int batida, bool comoContagem);
};
