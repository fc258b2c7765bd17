// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// A language's texts for the sound-card wizard and the shared sections, as
// language file lines; every text names its key so tests can tell them apart.
QByteArray textosAssistente();
