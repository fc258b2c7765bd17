#pragma once

#include <QProcess>
#include <QString>

// An X server of the benchmark's own with no screen behind it (Xvfb), for
// the peer that only plays from a window.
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
