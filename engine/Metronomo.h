#pragma once

#include <cstdint>

class Relogio;

// Time signature as the tick handler counts it, and the tap-tempo estimator.
class Metronomo {
public:
    static Metronomo* getInstancia();

    // The time of day for the taps comes from relogio, which must outlive this object.
    explicit Metronomo(const Relogio& relogio);

    void setCompasso(int batidasPorCompasso, int unidade);
    int getPulsosPorBatida() const;
    int getBatidasPorCompasso() const;

    // Registers a tap now and returns the estimate, 30 to 240 beats per minute.
    int calcularTempoTAP();

private:
    static constexpr int tempoMinimo = 30;
    static constexpr int tempoMaximo = 240;

    const Relogio& relogio;
    // A common time signature until the panel sets one before every start.
    int pulsosPorBatida = 48;
    int batidasPorCompasso = 4;
    int ultimoToque = 0;
    int tempoTAP = 0;
    struct {
        std::uint8_t minuto, hora, centesimos, segundo;
    } horaToque{};
    bool sequenciaValida = true;

    int lerHoraToque();
    void estimar(double estimativa);
};
