// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// How loud a beat of the bar plays.
enum class NivelAcento { forte, normal, suave, mudo };

// The accent level of every beat of a bar, beat 1 first. Written one character
// a beat: 'X' strong, 'x' normal, 'o' soft, '.' silent.
class Acentos {
public:
    static constexpr int batidasMaximas = 12;

    // Beat 1 strong, the others normal: the bar as the metronome always played it.
    static Acentos padrao(int batidas);
    // Refuses an empty text, one longer than batidasMaximas or any other character.
    static std::optional<Acentos> deTexto(QStringView texto);

    QString texto() const;
    int batidas() const;
    NivelAcento nivel(int batida) const;
    void setNivel(int batida, NivelAcento nivel);
    // strong, normal, soft, silent and round again, as a tap on a beat's mark goes.
    void alternar(int batida);

    bool operator==(const Acentos&) const = default;

private:
    std::vector<NivelAcento> niveis;
};
