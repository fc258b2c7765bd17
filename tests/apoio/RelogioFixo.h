// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Relogio.h"

// A clock that always tells the moment the test gave it.
class RelogioFixo : public Relogio {
public:
    explicit RelogioFixo(const QDateTime& momento) : momento(momento) {}
    QDateTime agora() const override { return momento; }

private:
    QDateTime momento;
};
