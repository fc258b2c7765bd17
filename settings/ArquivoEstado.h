// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/EstadoMusico.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// The musician's state file: one JSON object, in the values the remote speaks.
//
//   {
//     "tempo": 135,                      30 to 240
//     "signature": "4/4",                as the list shows it
//     "accents": {"4/4": "Xxxx", ...},   per signature, one character a beat:
//                                        X strong, x normal, o soft, . silent
//     "subdivision": "1",                "1", "2", "3", "4" (quarter-note
//                                        beats only) or "swing"
//     "swing": 67,                       50 (straight) to 75 (3:1), in percent
//     "kit": "Drums",                    one of the kits' names
//     "volume": 100,                     0 to 100
//     "loudness": {"strong": 100, "normal": 100, "soft": 50, "subdivision": 60},
//     "countIn": 0,                      bars, 0 to 2
//     "trainer": "off",                  "step +5 every 4 to 160", "ramp +2/min to 160",
//                                        either with " repeat" after it
//     "gap": "off",                      "play 3 mute 1", "random 25"
//     "preset": "Warm-up"                the setlist's current preset, "" for none
//   }
//
// Read value by value: a missing, damaged or out-of-range value (a number
// beyond a double's range, invalid UTF-8 in a text) keeps its default and the
// others still count. A file that is not JSON, nested deeper than the parser
// goes, or larger than any such file could be, leaves every default.
namespace arquivoEstado {

// Told of a value that is there but cannot be read: its key as the file
// writes it ("tempo", "loudness"."soft") and what it must be.
using Falha = std::function<void(const QString& campo, const QString& regra)>;

EstadoMusico ler(const QString& caminho);
EstadoMusico decodificar(const QByteArray& conteudo);
QByteArray codificar(const EstadoMusico& estado);
// Written beside the old file and renamed over it: a failure midway leaves the
// previous state whole. False when it could not be written.
bool gravar(const QString& caminho, const EstadoMusico& estado);

// The musician's values of an object of the file, all but "preset", value by
// value: each one there and valid replaces estado's; each one there but not
// valid is told to falha and leaves estado's. The setlist's file holds its
// presets' values in the same keys.
void lerValores(const QJsonObject& objeto, EstadoMusico& estado, const Falha& falha);
QJsonObject valores(const EstadoMusico& estado);

}  // namespace arquivoEstado
