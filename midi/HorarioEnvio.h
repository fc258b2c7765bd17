#pragma once

#include <chrono>
#include <optional>

// When a message sent now is to sound. While a tick of the sync timer is being
// handled, the messages of that tick go with the tick's own deadline, so however
// late the handler came round they keep the clock's spacing; outside a tick they
// go from now. Both one constant output latency later, which gives every device
// the time to place them at their exact moment.
class HorarioEnvio {
public:
    using Cronometro = std::chrono::steady_clock;

    // Covers the main thread's usual delays and one audio buffer.
    static constexpr std::chrono::milliseconds latencia{20};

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

    static Cronometro::time_point agora();
};
