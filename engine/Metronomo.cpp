// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Metronomo.h"

#include "engine/Andamento.h"

#include "platform/Relogio.h"

#include <algorithm>
#include <cmath>

// Holds the metronome's settings and estimates a tempo from taps. Each tap's time goes from
// lerHoraToque to calcularTempoTAP, which turns the interval into a tempo, lets estimar smooth it
// and keeps the result within range. Accent patterns are stored by beats and ticks per beat, and
// the current signature picks the one getNivel reads.
Metronomo* Metronomo::getInstancia()
{
    static RelogioSistema relogioSistema;
    static Metronomo* instancia = new Metronomo(relogioSistema);
    return instancia;
}

Metronomo::Metronomo(const Relogio& relogio) : relogio(relogio) {}

void Metronomo::setCompasso(int batidas, int unidade)
{
    // A unit other than 4 or 8 leaves the ticks per beat as they were.
    if (unidade == 8)
        pulsosPorBatida = 24;
    else if (unidade == 4)
        pulsosPorBatida = 48;
    batidasPorCompasso = batidas;
}

int Metronomo::getPulsosPorBatida() const
{
    return pulsosPorBatida;
}

int Metronomo::getBatidasPorCompasso() const
{
    return batidasPorCompasso;
}

// Hundredths of a second within the current hour (0 to 359999).
int Metronomo::lerHoraToque()
{
    const QTime hora = relogio.agora().time();
    horaToque.minuto = static_cast<std::uint8_t>(hora.minute());
    horaToque.hora = static_cast<std::uint8_t>(hora.hour());
    horaToque.centesimos = static_cast<std::uint8_t>(hora.msec() / 10);
    horaToque.segundo = static_cast<std::uint8_t>(hora.second());
    // The hour is left out: 12:03:07.25 gives 18000 + 700 + 25 = 18725.
    return horaToque.minuto * 6000 + horaToque.segundo * 100 + horaToque.centesimos;
}

int Metronomo::calcularTempoTAP()
{
    const int toque = lerHoraToque();
    // Zero stands for no tap yet. The first tap only stores its time, and the limits below raise
    // the initial estimate of 0 to 30.
    if (ultimoToque != 0) {
        const int intervalo = toque - ultimoToque;
        // A second tap within the same hundredth is a repeat: the estimate stands.
        if (intervalo == 0)
            return tempoTAP;
        ultimoToque = toque;
        // A minute has 6000 hundredths, so taps 50 apart give 120.
        estimar(6000.0 / intervalo);
    } else {
        ultimoToque = toque;
    }

    if (tempoTAP >= tempoMaximo)
        tempoTAP = tempoMaximo;
    if (tempoTAP <= tempoMinimo)
        tempoTAP = tempoMinimo;
    return tempoTAP;
}

void Metronomo::estimar(double estimativa)
{
    // Below 20 the interval was a pause (over 3 s) or crossed a full hour.
    if (!(estimativa >= 20.0)) {
        // The old estimate stays, and the next usable interval replaces it whole instead of being
        // blended with it.
        sequenciaValida = false;
        return;
    }
    if (sequenciaValida) {
        const double diferenca = estimativa - tempoTAP;
        const double referencia = tempoTAP >= estimativa ? tempoTAP : estimativa;
        // Going from 100 to 110, the ratio is 20 / 110, about 0.18, so the estimate moves by 1.8
        // and rounds to 102. From a change of a quarter of the larger tempo, the new value is
        // taken whole.
        const double razao = std::fabs(2.0 * diferenca / referencia);
        // Small changes move the estimate only part of the way, steadying it.
        if (razao < 0.5)
            estimativa = tempoTAP + razao * diferenca;
    } else {
        sequenciaValida = true;
    }
    tempoTAP = static_cast<int>(estimativa + 0.5);
}

Acentos Metronomo::getAcentos(int batidas, int pulsos) const
{
    const auto achado = acentos.find({batidas, pulsos});
    // The default is returned without being stored.
    return achado != acentos.end() ? achado->second : Acentos::padrao(batidas);
}

void Metronomo::setAcentos(int batidas, int pulsos, const Acentos& novos)
{
    // The ticks keep 6/4 and 6/8 apart, as both have six beats.
    if (novos.batidas() == batidas)
        acentos.insert_or_assign({batidas, pulsos}, novos);
}

NivelAcento Metronomo::getNivel(int batida) const
{
    const auto achado = acentos.find({batidasPorCompasso, pulsosPorBatida});
    // A beat outside the pattern gets the default level below, where Acentos::nivel would throw.
    if (achado != acentos.end() && batida >= 0 && batida < achado->second.batidas())
        return achado->second.nivel(batida);
    // Also for a bar the list does not offer, which keeps no pattern.
    return batida == 0 ? NivelAcento::forte : NivelAcento::normal;
}

const Subdivisao& Metronomo::getSubdivisao() const
{
    return subdivisao;
}

void Metronomo::setSubdivisao(const Subdivisao& nova)
{
    subdivisao = nova;
}

const Sonoridade& Metronomo::getSonoridade() const
{
    return sonoridade;
}

void Metronomo::setSonoridade(const Sonoridade& nova)
{
    sonoridade = nova;
}

int Metronomo::getContagem() const
{
    return contagem;
}

void Metronomo::setContagem(int compassos)
{
    // A request for 5 bars is kept as 2.
    contagem = std::clamp(compassos, 0, contagemMaxima);
}

const Treinador& Metronomo::getTreinador() const
{
    return treinador;
}

void Metronomo::setTreinador(const Treinador& novo)
{
    treinador = novo;
}

const Lacuna& Metronomo::getLacuna() const
{
    return lacuna;
}

void Metronomo::setLacuna(const Lacuna& nova)
{
    lacuna = nova;
}
