// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/FilaAgendada.h"

void FilaAgendada::inserir(const EventoAgendado& evento)
{
    // In one order with the resting output's flag (SaidaPulseAudio): either
    // an output going to rest finds this message, or the sender that checks
    // for its rest right after sending finds the output resting.
    if (enfileirar({evento, false}))
        aSair.fetch_add(1, std::memory_order_seq_cst);
    else
        perdas.fetch_add(1, std::memory_order_relaxed);
}

void FilaAgendada::retirar(Cronometro::time_point desde)
{
    // A withdrawal that finds no room is lost like a message would be; the
    // reader has stopped and nothing would sound anyway.
    if (!enfileirar({{{}, desde, true}, true}))
        perdas.fetch_add(1, std::memory_order_relaxed);
}

bool FilaAgendada::enfileirar(const Entrada& entrada)
{
    const std::size_t fim = escrita.load(std::memory_order_relaxed);
    if (fim - leitura.load(std::memory_order_acquire) == capacidade)
        return false;
    entradas[fim % capacidade] = entrada;
    escrita.store(fim + 1, std::memory_order_release);
    return true;
}

bool FilaAgendada::vazia() const
{
    return aSair.load(std::memory_order_seq_cst) == 0;
}

std::uint64_t FilaAgendada::perdidas() const
{
    return perdas.load(std::memory_order_relaxed);
}

void FilaAgendada::receber()
{
    const std::size_t fim = escrita.load(std::memory_order_acquire);
    std::size_t inicio = leitura.load(std::memory_order_relaxed);
    for (; inicio != fim; ++inicio) {
        const Entrada& entrada = entradas[inicio % capacidade];
        if (entrada.retirada) {
            // Keeps, in order, every message the withdrawal does not take.
            std::size_t mantidos = 0;
            for (std::size_t i = 0; i < quantosPendentes; ++i) {
                const EventoAgendado& pendente = pendentes[(inicioPendentes + i) % capacidade];
                if (pendente.doPulso && pendente.quando >= entrada.evento.quando)
                    aSair.fetch_sub(1, std::memory_order_release);
                else
                    pendentes[(inicioPendentes + mantidos++) % capacidade] = pendente;
            }
            quantosPendentes = mantidos;
        } else if (quantosPendentes == capacidade) {
            perdas.fetch_add(1, std::memory_order_relaxed);
            aSair.fetch_sub(1, std::memory_order_release);
        } else {
            pendentes[(inicioPendentes + quantosPendentes++) % capacidade] = entrada.evento;
        }
    }
    leitura.store(inicio, std::memory_order_release);
}

const EventoAgendado* FilaAgendada::frente() const
{
    return quantosPendentes == 0 ? nullptr : &pendentes[inicioPendentes];
}

void FilaAgendada::removerFrente()
{
    inicioPendentes = (inicioPendentes + 1) % capacidade;
    --quantosPendentes;
    aSair.fetch_sub(1, std::memory_order_release);
}
