// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/ProcessoFilho.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

class ServidorSom;

// Records what a test server's sink plays, from its monitor, with parec: one
// channel of float samples at the sink's rate, kept in a file of its own.
class GravadorMonitorPulse {
public:
    explicit GravadorMonitorPulse(const ServidorSom& servidor);
    ~GravadorMonitorPulse();
    GravadorMonitorPulse(const GravadorMonitorPulse&) = delete;
    GravadorMonitorPulse& operator=(const GravadorMonitorPulse&) = delete;

    // True once samples are coming in.
    bool gravando();
    // Ends the recording and returns every sample it recorded.
    std::vector<float> parar();

private:
    QTemporaryDir pasta;
    std::unique_ptr<ProcessoFilho> parec;
};
