// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>

// A caption font together with its colour, which QFont does not carry.
struct FonteTexto {
    QFont fonte{QStringLiteral("DejaVu Sans"), 8};
    QColor cor{Qt::black};
};
