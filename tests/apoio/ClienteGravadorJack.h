// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <jack/jack.h>
#include <jack/ringbuffer.h>

// A JACK client with one input port whose process callback records each cycle
// into a lock-free buffer, from which the reader takes it on its own thread.
class ClienteGravadorJack {
public:
    virtual ~ClienteGravadorJack();
    ClienteGravadorJack(const ClienteGravadorJack&) = delete;
    ClienteGravadorJack& operator=(const ClienteGravadorJack&) = delete;

    bool ativo() const;
    // The full name of the input port, as port lists show it.
    QString nomePorta() const;

protected:
    ClienteGravadorJack(const char* nomeCliente, const char* nomePorta, const char* tipo, std::size_t tamanhoFila);
    // Start and stop the cycles; called by the derived recorder once it is
    // built and before it goes, so gravar never runs on half an object.
    void ativar();
    void desativar();
    // On the JACK thread, once per cycle.
    virtual void gravar(jack_nframes_t quadros) = 0;

    jack_client_t* cliente = nullptr;
    jack_port_t* entrada = nullptr;
    jack_ringbuffer_t* fila = nullptr;

private:
    static int processar(jack_nframes_t quadros, void* gravador);
};
