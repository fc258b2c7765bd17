// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// What a click is: a beat of one of the sounding levels, or a subdivision.
enum class Som { forte, normal, suave, subdivisao };

// A set of General MIDI percussion notes (channel 10) that make good clicks:
// one or two notes for each kind of click. The same notes serve every output,
// so a kit sounds alike on the built-in synthesizer and on any General MIDI device.
struct Kit {
    // Stable across languages and versions: the state file and the remote use it.
    const char* nome;
    // The key of its name in the language's "kits" section.
    const char* chave;
    // By Som; -1 for no second note.
    std::array<std::array<int, 2>, 4> notas;
};

inline constexpr std::array<Kit, 5> kits = {{
    // The metronome's first sound: bass drum and closed hi-hat on the accent,
    // the hi-hat alone on the other beats; the pedal hi-hat between them.
    {"Drums", "bateria", {{{36, 42}, {42, -1}, {42, -1}, {44, -1}}}},
    // The high block on the accent, the low one elsewhere.
    {"Wood blocks", "blocos", {{{76, -1}, {77, -1}, {77, -1}, {77, -1}}}},
    // Single-sound kits mark the accent with a second note under it.
    {"Claves", "claves", {{{75, 37}, {75, -1}, {75, -1}, {37, -1}}}},
    {"Side stick", "aro", {{{37, 36}, {37, -1}, {37, -1}, {42, -1}}}},
    {"Cowbell", "cowbell", {{{56, 36}, {56, -1}, {56, -1}, {42, -1}}}},
}};

// The kit of that name, or -1.
int indiceKit(QStringView nome);
// The kits' names in the list's order.
QStringList nomesKits();

// How the clicks sound: the kit, a loudness for each kind of click and the
// master volume, all in percent.
class Sonoridade {
public:
    static constexpr std::array<int, 4> intensidadesPadrao = {100, 100, 50, 60};

    int getKit() const;
    // An index outside the list keeps the kit.
    void setKit(int indice);
    int getVolume() const;
    void setVolume(int percentual);
    int getIntensidade(Som som) const;
    void setIntensidade(Som som, int percentual);

    // The note-on velocity of such a click, 0 when it sends nothing. Full
    // loudness at full volume is 127; a quiet click keeps at least 1, since 0
    // would be a note-off.
    int velocidade(Som som) const;
    // The notes of such a click in the kit, -1 for none.
    const std::array<int, 2>& notas(Som som) const;

    bool operator==(const Sonoridade&) const = default;

private:
    int kit = 0;
    int volume = 100;
    std::array<int, 4> intensidades = intensidadesPadrao;
};
