// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How each beat is divided: the clicks between the beats, on the clock's grid
// of 48 ticks a quarter note. Swung eighths put the one click after the beat
// late by the swing amount, the share of the beat before it: 50 % is straight,
// 67 % the triplet swing (2:1), 75 % a dotted feel (3:1).
class Subdivisao {
public:
    enum class Tipo { nenhuma, duas, tres, quatro, swing };

    static constexpr int swingReto = 50;
    static constexpr int swingPadrao = 67;
    static constexpr int swingMaximo = 75;

    Subdivisao() = default;
    // The swing amount is kept within swingReto and swingMaximo.
    explicit Subdivisao(Tipo tipo, int swing = swingPadrao);

    Tipo tipo() const;
    int swing() const;
    // Whether the tick pulso ticks after a beat of pulsosPorBatida ticks
    // (0 < pulso < pulsosPorBatida) carries a subdivision click.
    bool soaNoPulso(int pulso, int pulsosPorBatida) const;

    // Sixteenths are offered for quarter-note beats only: an eighth-note beat
    // in four would click 32 times a second at the top tempo.
    static bool permitida(Tipo tipo, int pulsosPorBatida);

    // "1", "2", "3", "4" or "swing".
    static QString texto(Tipo tipo);
    static std::optional<Tipo> deTexto(QStringView texto);
    // The texts of those a beat of pulsosPorBatida ticks offers, joined by ", ".
    static QString textosPermitidos(int pulsosPorBatida);

    bool operator==(const Subdivisao&) const = default;

private:
    Tipo tipoDivisao = Tipo::nenhuma;
    int percentualSwing = swingPadrao;
};
