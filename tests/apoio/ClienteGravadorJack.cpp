// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/ClienteGravadorJack.h"

// Opens the JACK client, its input port and the ring buffer that links the JACK thread to the
// reader. Each cycle arrives at processar, which forwards it to the derived recorder's gravar. A
// failed open leaves all three pointers null, and ativar, desativar and the destructor then do
// nothing.
ClienteGravadorJack::ClienteGravadorJack(const char* nomeCliente, const char* nomePorta, const char* tipo,
                                         std::size_t tamanhoFila)
{
    cliente = jack_client_open(nomeCliente, JackNoStartServer, nullptr);
    if (!cliente)
        return;
    fila = jack_ringbuffer_create(tamanhoFila);
    entrada = jack_port_register(cliente, nomePorta, tipo, JackPortIsInput, 0);
    jack_set_process_callback(cliente, &ClienteGravadorJack::processar, this);
}

ClienteGravadorJack::~ClienteGravadorJack()
{
    // Closing the client first ends the process callback, so nothing is writing to the buffer when
    // it is freed.
    if (cliente)
        jack_client_close(cliente);
    if (fila)
        jack_ringbuffer_free(fila);
}

void ClienteGravadorJack::ativar()
{
    if (cliente)
        jack_activate(cliente);
}

void ClienteGravadorJack::desativar()
{
    if (cliente)
        jack_deactivate(cliente);
}

bool ClienteGravadorJack::ativo() const
{
    return cliente && entrada;
}

QString ClienteGravadorJack::nomePorta() const
{
    return QString::fromUtf8(jack_port_name(entrada));
}

int ClienteGravadorJack::processar(jack_nframes_t quadros, void* gravador)
{
    static_cast<ClienteGravadorJack*>(gravador)->gravar(quadros);
    return 0;
}
