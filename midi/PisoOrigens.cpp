// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/PisoOrigens.h"

#include <algorithm>

namespace {

// The fastest a device's pace and the steady clock part (crystals stay well
// within 100 ppm). When the earliest observation leaves the window, the next
// earliest came a little late; the estimate moves to it no faster than this,
// so that a click is not displaced by the lateness of the one that happened to
// be earliest.
constexpr double derivaMaxima = 1e-4;

}  // namespace

PisoOrigens::PisoOrigens(const Regras& regras)
    : regras(regras), candidatos(std::max<std::size_t>(regras.capacidade, 1)),
      ultimas(std::max<std::size_t>(regras.seguidasParaPerda, 1))
{
}

PisoOrigens::Observacao& PisoOrigens::candidato(std::size_t indice)
{
    return candidatos[(primeiro + indice) % candidatos.size()];
}

void PisoOrigens::retirarPrimeiro()
{
    primeiro = (primeiro + 1) % candidatos.size();
    --quantos;
}

void PisoOrigens::observar(std::int64_t agora, double origem)
{
    while (quantos > 0 && candidato(quantos - 1).origem >= origem)
        --quantos;
    if (quantos == candidatos.size())
        retirarPrimeiro();
    candidato(quantos) = {agora, origem};
    ++quantos;
    const bool atrasada = origem > candidato(0).origem + regras.perdaEvidente + folga;
    atrasadasSeguidas = atrasada ? atrasadasSeguidas + 1 : 0;
    const std::size_t fileira = ultimas.size();
    const std::int64_t anterior = ultimas[(observadas + fileira - 1) % fileira];
    ultimas[observadas++ % fileira] = agora;
    const bool perda = atrasadasSeguidas >= fileira;
    // After a loss only the observations of the late row count: the oldest of
    // them is the one written over next.
    const std::int64_t desde = perda ? ultimas[observadas % fileira] : agora - regras.janela.count();
    while (candidato(0).agora < desde)
        retirarPrimeiro();
    const double menor = candidato(0).origem;
    // An earlier origin or a plain loss is taken at once.
    if (observadas == 1 || menor <= estimativa || perda)
        estimativa = menor;
    else
        estimativa = std::min(menor, estimativa + static_cast<double>(agora - anterior) * derivaMaxima);
}

void PisoOrigens::setFolga(double nanossegundos)
{
    folga = nanossegundos;
}

void PisoOrigens::esquecer()
{
    quantos = 0;
    observadas = 0;
    atrasadasSeguidas = 0;
}

bool PisoOrigens::observado() const
{
    return observadas > 0;
}

double PisoOrigens::origem() const
{
    return estimativa;
}
