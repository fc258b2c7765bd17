// SPDX-License-Identifier: GPL-3.0-or-later
#include "Analise.h"

#include "apoio/InicioSons.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

double percentil(std::vector<double> valores, double fracao)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    const auto posicao = static_cast<std::size_t>(std::ceil(fracao * static_cast<double>(valores.size())));
    return valores[std::clamp<std::size_t>(posicao, 1, valores.size()) - 1];
}

}  // namespace

std::vector<double> iniciosCliques(const std::vector<float>& amostras, double idealQuadros)
{
    constexpr std::size_t pausa = 2400;  // 50 ms
    if (idealQuadros >= 4 * pausa) {
        const std::vector<std::size_t> inicios = iniciosSons(amostras, pausa);
        return {inicios.begin(), inicios.end()};
    }
    constexpr std::size_t umMs = 48;
    constexpr std::size_t cincoMs = 240;
    constexpr float razaoSubida = 3;
    const auto intervaloMinimo = static_cast<std::size_t>(idealQuadros / 4);
    float pico = 0;
    for (float amostra : amostras)
        pico = std::max(pico, std::abs(amostra));
    if (pico == 0)
        return {};
    const float limiar = pico / 50;
    const auto magnitude = [&amostras](std::size_t i) { return std::abs(amostras[i]); };
    std::vector<double> inicios;
    // The samples of the 5 ms before that no later one of them outdoes,
    // loudest first: their maximum in front.
    std::deque<std::size_t> maiores;
    // Not before a whole interval's quarter: a recording that starts within a click does not count it.
    std::size_t livreDesde = intervaloMinimo;
    // The recorders keep the frames they missed as zeros: the ring coming
    // back after a millisecond of them is no click.
    std::size_t zeros = 0;
    for (std::size_t i = umMs; i < amostras.size(); ++i) {
        zeros = amostras[i] == 0 ? zeros + 1 : 0;
        if (zeros >= umMs)
            livreDesde = std::max(livreDesde, i + cincoMs);
        const std::size_t entra = i - umMs;
        while (!maiores.empty() && magnitude(maiores.back()) <= magnitude(entra))
            maiores.pop_back();
        maiores.push_back(entra);
        while (maiores.front() + cincoMs < i)
            maiores.pop_front();
        if (i < livreDesde || magnitude(i) < limiar || magnitude(i) < razaoSubida * magnitude(maiores.front()))
            continue;
        float proprio = 0;
        for (std::size_t j = i; j < std::min(amostras.size(), i + cincoMs); ++j)
            proprio = std::max(proprio, magnitude(j));
        // The peak held from the window's newest sample (under half of it)
        // reaches half between its last rise and the sample that passes
        // half: placed between them in proportion, so that a half-cycle of
        // the attack that grows past half moves the point smoothly, not by
        // half a period.
        std::size_t degrau = entra;
        for (std::size_t j = entra + 1;; ++j) {
            if (magnitude(j) <= magnitude(degrau))
                continue;
            if (magnitude(j) >= proprio / 2) {
                const double fracao = (proprio / 2 - magnitude(degrau)) / (magnitude(j) - magnitude(degrau));
                inicios.push_back(static_cast<double>(degrau) + fracao * static_cast<double>(j - degrau));
                break;
            }
            degrau = j;
        }
        livreDesde = i + intervaloMinimo;
    }
    return inicios;
}

std::vector<Salto> saltos(const std::vector<CicloGravado>& ciclos, double taxa)
{
    std::vector<Salto> achados;
    for (std::size_t k = 1; k < ciclos.size(); ++k) {
        const double parede = static_cast<double>(ciclos[k].microssegundos - ciclos[k - 1].microssegundos);
        const double quadros = static_cast<double>(ciclos[k].quadro - ciclos[k - 1].quadro);
        const double periodo = quadros / taxa * 1e6;
        // A late wake-up is made good in the next cycle; a skip never is.
        if (parede - periodo > 0.75 * periodo)
            achados.push_back({static_cast<double>(ciclos[k].quadro), parede - periodo});
    }
    return achados;
}

namespace {

// The wall time the server let pass between the cycles of two frames without
// counting it in frames, in microseconds; a late wake-up of the recorder at
// either end adds its lateness, so only more than half a period means a skip.
double tempoPerdido(const std::vector<CicloGravado>& ciclos, double taxa, double de, double ate)
{
    const auto ciclo = [&](double quadro) {
        const auto depois = std::upper_bound(ciclos.begin(), ciclos.end(), quadro,
                                             [](double q, const CicloGravado& c) { return q < c.quadro; });
        return depois == ciclos.begin() ? depois : depois - 1;
    };
    const auto a = ciclo(de);
    const auto b = ciclo(ate);
    if (a == ciclos.end() || b == ciclos.end())
        return 0;
    return static_cast<double>(b->microssegundos - a->microssegundos)
           - static_cast<double>(b->quadro - a->quadro) / taxa * 1e6;
}

// Whether the recorder missed a cycle between the two frames, so that what
// was in it is missing from the recording.
bool faltouCiclo(const std::vector<CicloGravado>& ciclos, double de, double ate)
{
    for (std::size_t k = 1; k < ciclos.size(); ++k) {
        if (ciclos[k].quadro > de && ciclos[k - 1].quadro < ate
            && ciclos[k].quadro - ciclos[k - 1].quadro > ciclos[1].quadro - ciclos[0].quadro)
            return true;
    }
    return false;
}

}  // namespace

std::vector<bool> cliquesComSalto(const std::vector<double>& cliques, const std::vector<CicloGravado>& ciclos,
                                  double taxa)
{
    std::vector<bool> tocados(cliques.size(), false);
    if (ciclos.size() < 2)
        return tocados;
    const double meioPeriodo = 0.5 * static_cast<double>(ciclos[1].quadro - ciclos[0].quadro) / taxa * 1e6;
    // A player that times its clicks by the wall clock sees a skip only a
    // few cycles after it: an interval that starts that soon after one is
    // touched by it too.
    const double atrasoPercepcao = 0.1 * taxa;
    for (std::size_t i = 1; i < cliques.size(); ++i) {
        const double de = cliques[i - 1] - atrasoPercepcao;
        tocados[i] = tempoPerdido(ciclos, taxa, de, cliques[i]) > meioPeriodo || faltouCiclo(ciclos, de, cliques[i]);
    }
    return tocados;
}

namespace {

// idealDe(i): the ideal of the interval that ends at click i, in frames; NaN
// across a lost click, where the interval is no interval of the stream.
template <typename Ideal>
Resultado medirIntervalos(const std::vector<double>& cliques, std::size_t esperados, Ideal idealDe,
                          const std::vector<CicloGravado>& ciclos, double taxa)
{
    Resultado resultado;
    resultado.cliques = cliques.size();
    resultado.esperados = esperados;
    const std::vector<bool> comSalto = cliquesComSalto(cliques, ciclos, taxa);
    std::vector<double> erros;
    for (std::size_t i = 1; i < cliques.size(); ++i) {
        const double ideal = idealDe(i);
        if (std::isnan(ideal))
            continue;
        const double erro = cliques[i] - cliques[i - 1] - ideal;
        if (comSalto[i]) {
            ++resultado.intervalosComSalto;
            resultado.maximoComSalto = std::max(resultado.maximoComSalto, std::abs(erro));
            continue;
        }
        erros.push_back(std::abs(erro));
        resultado.deriva += erro;
    }
    resultado.intervalos = erros.size();
    resultado.p50 = percentil(erros, 0.50);
    resultado.p99 = percentil(erros, 0.99);
    resultado.maximo = erros.empty() ? 0 : *std::max_element(erros.begin(), erros.end());
    return resultado;
}

}  // namespace

Resultado analisar(const std::vector<double>& cliques, double idealQuadros, const std::vector<CicloGravado>& ciclos,
                   double taxa)
{
    const std::size_t esperados =
        cliques.empty() ? 0
                        : static_cast<std::size_t>(std::llround((cliques.back() - cliques.front()) / idealQuadros)) + 1;
    const auto idealDe = [&](std::size_t i) {
        return std::llround((cliques[i] - cliques[i - 1]) / idealQuadros) == 1 ? idealQuadros : std::nan("");
    };
    return medirIntervalos(cliques, esperados, idealDe, ciclos, taxa);
}

std::vector<std::size_t> prazosDosCliques(const std::vector<double>& instantes, const std::vector<double>& prazos)
{
    std::vector<std::size_t> indices;
    std::size_t k = 0;
    for (double instante : instantes) {
        while (k + 1 < prazos.size() && prazos[k + 1] - 0.25 * (prazos[k + 1] - prazos[k]) <= instante)
            ++k;
        indices.push_back(k);
    }
    return indices;
}

Resultado analisarContraPrazos(const std::vector<double>& cliques, const std::vector<std::size_t>& indices,
                               const std::vector<double>& prazos, const std::vector<CicloGravado>& ciclos,
                               double taxa)
{
    const std::size_t esperados = indices.empty() ? 0 : indices.back() - indices.front() + 1;
    const auto idealDe = [&](std::size_t i) {
        if (indices[i] != indices[i - 1] + 1)
            return std::nan("");
        return (prazos[indices[i]] - prazos[indices[i - 1]]) * taxa / 1e6;
    };
    return medirIntervalos(cliques, esperados, idealDe, ciclos, taxa);
}

namespace {

Deslocamento resumir(const std::vector<double>& desvios, const std::vector<bool>& apartar, bool contraPrazos)
{
    Deslocamento resultado;
    std::vector<double> contados;
    for (std::size_t i = 0; i < desvios.size(); ++i) {
        if (!apartar[i])
            contados.push_back(desvios[i]);
    }
    if (contados.empty())
        return resultado;
    resultado.valido = true;
    resultado.contraPrazos = contraPrazos;
    double soma = 0;
    for (double d : contados)
        soma += d;
    resultado.media = soma / static_cast<double>(contados.size());
    double quadrados = 0;
    for (double d : contados)
        quadrados += (d - resultado.media) * (d - resultado.media);
    resultado.desvio = std::sqrt(quadrados / static_cast<double>(contados.size()));
    resultado.p1 = percentil(contados, 0.01);
    resultado.p99 = percentil(contados, 0.99);
    for (std::size_t i = 0; i < desvios.size(); ++i) {
        if (apartar[i]) {
            ++resultado.apartados;
            resultado.piorApartado = std::max(resultado.piorApartado, std::abs(desvios[i] - resultado.media));
        }
    }
    return resultado;
}

}  // namespace

Deslocamento deslocamentosDosPrazos(const std::vector<double>& instantes, const std::vector<bool>& comSalto,
                                    double inicio, double intervalo)
{
    std::vector<double> desvios;
    for (double instante : instantes) {
        const double k = std::max(1.0, std::floor((instante - inicio) / intervalo + 0.25));
        desvios.push_back(instante - (inicio + k * intervalo));
    }
    return resumir(desvios, comSalto, true);
}

Deslocamento deslocamentosDosPrazos(const std::vector<double>& instantes, const std::vector<bool>& comSalto,
                                    const std::vector<std::size_t>& indices, const std::vector<double>& prazos)
{
    std::vector<double> desvios;
    for (std::size_t i = 0; i < instantes.size(); ++i)
        desvios.push_back(instantes[i] - prazos[indices[i]]);
    return resumir(desvios, comSalto, true);
}

Deslocamento deslocamentosDaGrade(const std::vector<double>& instantes, double intervalo)
{
    if (instantes.empty())
        return {};
    std::vector<double> desvios;
    for (double instante : instantes) {
        const double n = std::round((instante - instantes.front()) / intervalo);
        desvios.push_back(instante - (instantes.front() + n * intervalo));
    }
    return resumir(desvios, std::vector<bool>(desvios.size(), false), false);
}
