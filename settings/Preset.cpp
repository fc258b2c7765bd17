// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Preset.h"

#include <QChar>

// Tells the first problem that keeps a text from being a preset's name, testing for blank, broken
// UTF-16, length and control characters in that order.
ProblemaNome problemaNome(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return ProblemaNome::vazio;
    // A lone surrogate could not be written back as UTF-8.
    if (!nome.isValidUtf16())
        return ProblemaNome::controle;
    // Counted in code points, so a character that takes two UTF-16 units counts once.
    const QList<uint> caracteres = nome.toUcs4();
    if (caracteres.size() > tamanhoMaximoNome)
        return ProblemaNome::longo;
    for (const uint caractere : caracteres) {
        switch (QChar::category(static_cast<char32_t>(caractere))) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: return ProblemaNome::controle;
        default: break;
        }
    }
    return ProblemaNome::nenhum;
}
