// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the single-byte code page of the INI and language files.
QString textoDe1252(QByteArrayView bytes);
// Characters outside the code page become "?".
QByteArray textoPara1252(QStringView texto);
