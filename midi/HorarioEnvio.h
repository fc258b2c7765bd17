// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>

// When a message sent now is to sound. The clock hands each tick to its handler
// ahead of the tick's deadline, and what the handler sends is to sound at that
// deadline, however early or late the handler came round; outside a tick, at
// once.
class HorarioEnvio {
public:
    using Cronometro = std::chrono::steady_clock;

    // Marks, for its lifetime, the tick being handled on this thread.
    class Pulso {
    public:
        explicit Pulso(Cronometro::time_point prazo);
        ~Pulso();
        Pulso(const Pulso&) = delete;
        Pulso& operator=(const Pulso&) = delete;

    private:
        std::optional<Cronometro::time_point> anterior;
    };

    // The deadline of the tick being handled on this thread, if one is.
    static std::optional<Cronometro::time_point> prazoEmCurso();
    // The moment a message sent now is to sound: the tick's deadline, or now.
    static Cronometro::time_point agora();
};
