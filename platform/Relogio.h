// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

// The local date and time of day, behind an interface so tests can set it.
class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime agora() const = 0;
};

class RelogioSistema : public Relogio {
public:
    QDateTime agora() const override;
};
