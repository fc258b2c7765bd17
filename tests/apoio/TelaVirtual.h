// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

// An X server of our own with no screen behind it (Xvfb), for what must run
// on a real display: windows that cover each other, a peer that only plays
// from a window.
class TelaVirtual {
public:
    TelaVirtual();
    ~TelaVirtual();
    TelaVirtual(const TelaVirtual&) = delete;
    TelaVirtual& operator=(const TelaVirtual&) = delete;

    bool ativa() const;
    // The display's name, as DISPLAY takes it.
    QString nome() const;

private:
    QProcess xvfb;
    QString exibicao;
};
