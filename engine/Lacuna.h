// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The gap trainer: bars in which the click drops out, so that the player keeps
// time alone. P bars played, then Q muted, over and over (1 to 16 each), or
// each bar muted at random with a probability. Written as the remote speaks it:
// "off", "play 3 mute 1", "random 25".
class Lacuna {
public:
    enum class Tipo { desligada, alternada, aleatoria };

    static constexpr int compassosMaximos = 16;

    Lacuna() = default;
    // Values out of range are refused: nullopt.
    static std::optional<Lacuna> alternada(int tocar, int calar);
    static std::optional<Lacuna> aleatoria(int probabilidade);
    static std::optional<Lacuna> deTexto(QStringView texto);
    QString texto() const;
    // What a text must be to be read, for a refusal to say.
    static QString regra();

    Tipo tipo() const;
    int tocar() const;
    int calar() const;
    int probabilidade() const;

    // Whether bar number compasso (1 for the first whole bar) is muted; sorteio
    // is a number from 0 to 99 drawn for that bar.
    bool muda(int compasso, int sorteio) const;

    bool operator==(const Lacuna&) const = default;

private:
    Tipo tipoLacuna = Tipo::desligada;
    int tocados = 1;
    int calados = 1;
    int percentual = 0;
};
