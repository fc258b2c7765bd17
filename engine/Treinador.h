// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The speed trainer: from the tempo at the start, by a step every few bars or
// smoothly by so many beats per minute each minute, up or down to a target;
// there it holds, or starts again from the start tempo. Tempo changes come at
// the first beat of a bar. Written as the remote speaks it:
//   off
//   step +5 every 4 to 160          a step of 1 to 20 BPM every 1 to 64 bars
//   ramp -2/min to 90               1 to 60 BPM a minute
// either with " repeat" after it, to start again at the target.
class Treinador {
public:
    enum class Tipo { desligado, passo, rampa };

    static constexpr int passoMaximo = 20;
    static constexpr int compassosMaximos = 64;
    static constexpr int rampaMaxima = 60;

    Treinador() = default;
    // Values out of range are refused: nullopt.
    static std::optional<Treinador> degraus(int passo, int cadaCompassos, int alvo, bool repetir);
    static std::optional<Treinador> rampa(int porMinuto, int alvo, bool repetir);
    static std::optional<Treinador> deTexto(QStringView texto);
    QString texto() const;
    // What a text must be to be read, for a refusal to say.
    static QString regra();

    Tipo tipo() const;
    // Signed: the step, or the change a minute.
    int passo() const;
    int cadaCompassos() const;
    int alvo() const;
    bool repetir() const;

    // The tempo from the bar that starts now on: atual is the tempo so far
    // (fractional on a ramp), inicio the tempo at the start, compasso the
    // bar's number (1 for the first whole bar, which keeps the start tempo)
    // and minutos the length of the bar before it.
    double tempoDoCompasso(double atual, int inicio, int compasso, double minutos) const;

    bool operator==(const Treinador&) const = default;

private:
    Tipo tipoTreino = Tipo::desligado;
    int variacao = 0;
    int compassos = 1;
    int tempoAlvo = 0;
    bool recomecar = false;
};
