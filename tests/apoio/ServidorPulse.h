// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/ServidorSom.h"

#include "apoio/ProcessoFilho.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A PulseAudio server of the test's own, playing into a null sink (no sound
// card), with every file it keeps in a temporary folder so that tests running
// side by side keep apart.
class ServidorPulse : public ServidorSom {
public:
    ServidorPulse();
    ~ServidorPulse() override;
    ServidorPulse(const ServidorPulse&) = delete;
    ServidorPulse& operator=(const ServidorPulse&) = delete;

    bool ativo() const override;
    // What the server wrote, to tell why it did not start.
    QByteArray registro() const;
    QString endereco() const override;
    QString monitor() const override;
    qint64 processo() const override;
    QString falha() const override;

private:
    QTemporaryDir pasta;
    // Declared after pasta, so that it ends before its files go.
    std::unique_ptr<ProcessoFilho> pulseaudio;
    bool pronto = false;
};
