#pragma once

#include "midi/DispositivoSaida.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>

// A message and the moment it is to sound.
struct EventoAgendado {
    EventoMidi evento;
    std::chrono::steady_clock::time_point quando;
};

// Hands scheduled messages from the thread that sends them to a device's audio
// thread without a lock, so that thread never waits. One sender, one reader.
class FilaAgendada {
public:
    // False when the queue is full, which happens only when the reader has
    // stopped: the device's audio has died, and the message is lost with it.
    bool inserir(const EventoAgendado& evento)
    {
        const std::size_t fim = escrita.load(std::memory_order_relaxed);
        if (fim - leitura.load(std::memory_order_acquire) == capacidade)
            return false;
        eventos[fim % capacidade] = evento;
        escrita.store(fim + 1, std::memory_order_release);
        return true;
    }

    // The oldest message, or null when there is none.
    const EventoAgendado* frente() const
    {
        const std::size_t inicio = leitura.load(std::memory_order_relaxed);
        if (inicio == escrita.load(std::memory_order_acquire))
            return nullptr;
        return &eventos[inicio % capacidade];
    }

    void retirar() { leitura.store(leitura.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    bool vazia() const { return leitura.load(std::memory_order_acquire) == escrita.load(std::memory_order_acquire); }

private:
    static constexpr std::size_t capacidade = 4096;

    std::array<EventoAgendado, capacidade> eventos{};
    std::atomic<std::size_t> escrita{0};
    std::atomic<std::size_t> leitura{0};
};
