// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Preset.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The setlist's file, <executable>-setlist.json beside the state file, and the
// files a setlist is exported to and imported from: one JSON object whose
// "presets" are the presets in the list's order, each with its "name" and the
// values of the state file (settings/ArquivoEstado.h) in the same keys:
//
//   {
//     "presets": [
//       {
//         "name": "Warm-up",           1 to 64 characters, no control
//                                      characters, no two presets alike
//         "tempo": 90,
//         "signature": "4/4",
//         "accents": {"2/4": "Xx", "3/4": "Xxx", "4/4": "Xxox", ...},
//         "subdivision": "2",
//         "swing": 67,
//         "kit": "Drums",
//         "volume": 100,
//         "loudness": {"strong": 100, "normal": 100, "soft": 50, "subdivision": 60},
//         "countIn": 1,
//         "trainer": "off",
//         "gap": "off"
//       }
//     ]
//   }
//
// Every value but the name may be left out, and then takes its value of a
// fresh start; keys the program does not know are passed over. Read strictly:
// a file that is not JSON, larger than 1 MiB or not a regular file, and one
// value of the wrong type or out of range or one name twice, refuse the whole
// file, with what is wrong and where: the line of a syntax error, else the
// preset and its key.
namespace arquivoRepertorio {

constexpr qint64 tamanhoMaximo = 1024 * 1024;

struct Leitura {
    QList<Preset> presets;
    // Empty when the file was read; else what is wrong, in English.
    QString falha;
};

Leitura ler(const QString& caminho);
Leitura decodificar(const QByteArray& conteudo);
QByteArray codificar(const QList<Preset>& presets);
// Written beside the old file and renamed over it. False when it could not be written.
bool gravar(const QString& caminho, const QList<Preset>& presets);

}  // namespace arquivoRepertorio
