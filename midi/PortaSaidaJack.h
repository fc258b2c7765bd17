// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/DispositivoSaida.h"
#include "midi/FilaAgendada.h"
#include "midi/MapaQuadros.h"

#include <jack/jack.h>
#include <memory>
#include <string>
#include <vector>

// A MIDI output to one input port of the JACK server, through a JACK client of
// our own, which puts each message at its frame within the cycle.
class PortaSaidaJack : public DispositivoSaida {
public:
    // The full names of the server's MIDI input ports, in the server's order.
    static std::vector<std::string> listar();
    // Connects to the input port of that full name. Null when it is no longer
    // there or cannot be reached, with falha saying which.
    static std::unique_ptr<PortaSaidaJack> abrir(const std::string& destino, FalhaAbertura& falha);
    // What jack_client_open's status says, by flag name.
    static std::string descreverStatus(jack_status_t status);
    // Waits (briefly) until what was sent has gone out.
    ~PortaSaidaJack() override;

    void enviar(const EventoAgendado& evento) override;
    void retirar(Cronometro::time_point desde) override;
    void reiniciar(Cronometro::time_point quando) override;

private:
    PortaSaidaJack(jack_client_t* cliente, double taxa);
    // JACK's process thread, once per cycle: real time, so it never waits,
    // allocates or logs.
    static int processar(jack_nframes_t quadros, void* porta);

    jack_client_t* cliente;
    jack_port_t* saida = nullptr;
    MapaQuadros mapa;
    FilaAgendada fila;
    // The server's frame counter wraps after a day; this one does not.
    std::int64_t quadroContinuo = -1;
    jack_nframes_t ultimoInicio = 0;
};
