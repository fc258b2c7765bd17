// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Acentos.h"
#include "engine/Lacuna.h"
#include "engine/Sonoridade.h"
#include "engine/Subdivisao.h"
#include "engine/Treinador.h"

#include <cstdint>
#include <map>
#include <utility>

class Relogio;

// Time signature as the tick handler counts it, the bar as the musician set it
// (accents, subdivision, sounds), the practice settings (count-in, speed and
// gap trainers), and the tap-tempo estimator.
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

    // The accent pattern of a signature, by its beats per bar and ticks per
    // beat. Each signature keeps its own; until one is set, beat 1 is strong
    // and the others normal.
    Acentos getAcentos(int batidas, int pulsos) const;
    // A pattern of another length than the signature's bar is ignored.
    void setAcentos(int batidas, int pulsos, const Acentos& acentos);
    // The level of a beat of the current signature, 0 being beat 1.
    NivelAcento getNivel(int batida) const;

    const Subdivisao& getSubdivisao() const;
    void setSubdivisao(const Subdivisao& subdivisao);
    const Sonoridade& getSonoridade() const;
    void setSonoridade(const Sonoridade& sonoridade);

    // Bars of count-in before the pattern, 0 for none; kept within 0 and contagemMaxima.
    int getContagem() const;
    void setContagem(int compassos);
    const Treinador& getTreinador() const;
    void setTreinador(const Treinador& treinador);
    const Lacuna& getLacuna() const;
    void setLacuna(const Lacuna& lacuna);

private:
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
    // Only the patterns set; by beats per bar and ticks per beat.
    std::map<std::pair<int, int>, Acentos> acentos;
    Subdivisao subdivisao;
    Sonoridade sonoridade;
    int contagem = 0;
    Treinador treinador;
    Lacuna lacuna;

    int lerHoraToque();
    void estimar(double estimativa);
};
