// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/GravadorMidiJack.h"
#include "apoio/ServidorJack.h"
#include "midi/SaidaMIDI.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

// A test with its own JACK server and a recorder listening on it.
class AmbienteJack : public ::testing::Test {
protected:
    ServidorJack servidor;
    std::unique_ptr<GravadorMidiJack> gravador;

    void SetUp() override
    {
        ASSERT_TRUE(servidor.ativo()) << "jackd with the dummy backend did not start";
        // Named apart from the recorders of other processes: JACK would mix up
        // the sockets of equally named clients even on different servers.
        const QByteArray nome = "gravador-" + QByteArray::number(QCoreApplication::applicationPid());
        gravador = std::make_unique<GravadorMidiJack>(nome.constData());
        ASSERT_TRUE(gravador->ativo());
    }

    void TearDown() override { gravador.reset(); }

    // The recorder's position in a list of device names; -1 when missing.
    int indiceGravador(const QStringList& nomes) const
    {
        return static_cast<int>(nomes.indexOf(gravador->nomePorta()));
    }

    // Points saida at the recorder, and empties the recorder of what closing the
    // previous device sent.
    void escolherGravador(SaidaMIDI& saida)
    {
        const int indice = indiceGravador(saida.getDrivers());
        ASSERT_GE(indice, 0) << "the recorder's port is not listed";
        saida.setDriver(indice);
        gravador->esperarMensagens(1000, 300);
        gravador->limpar();
    }
};
