// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/DispositivoSaida.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

// Hands scheduled messages from the thread that sends them to a device's audio
// thread without a lock, so that thread never waits. One sender, one reader.
// Withdrawals travel in the same queue, behind the messages they may withdraw;
// the reader keeps what is not yet due in a list of its own, where a withdrawal
// still finds it.
class FilaAgendada {
public:
    using Cronometro = std::chrono::steady_clock;

    // Sender: messages come with moments that never go back.
    void inserir(const EventoAgendado& evento);
    // Sender: the tick messages placed at or after desde do not go out.
    void retirar(Cronometro::time_point desde);
    // Sender: true once every message sent has gone out or been withdrawn.
    bool vazia() const;
    // Messages lost because a list was full: the reader had stopped, or a
    // sender flooded it.
    std::uint64_t perdidas() const;

    // Reader (audio thread): takes in what was sent since the last call.
    void receber();
    // Reader: the earliest message still to go out, or null.
    const EventoAgendado* frente() const;
    // Reader: the earliest message went out.
    void removerFrente();

private:
    struct Entrada {
        EventoAgendado evento;
        bool retirada;  // a withdrawal from evento.quando on
    };

    static constexpr std::size_t capacidade = 1024;

    bool enfileirar(const Entrada& entrada);

    std::array<Entrada, capacidade> entradas{};
    std::atomic<std::size_t> escrita{0};
    std::atomic<std::size_t> leitura{0};
    // The reader's own list, in order of moment.
    std::array<EventoAgendado, capacidade> pendentes{};
    std::size_t inicioPendentes = 0;
    std::size_t quantosPendentes = 0;
    std::atomic<std::size_t> aSair{0};  // sent and neither gone out nor withdrawn
    std::atomic<std::uint64_t> perdas{0};
};
