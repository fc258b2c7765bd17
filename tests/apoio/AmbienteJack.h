#pragma once

#include "apoio/GravadorMidiJack.h"
#include "apoio/ServidorJack.h"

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
        gravador = std::make_unique<GravadorMidiJack>("gravador");
        ASSERT_TRUE(gravador->ativo());
    }

    void TearDown() override { gravador.reset(); }

    // The recorder's position in a list of device names; -1 when missing.
    int indiceGravador(const QStringList& nomes) const
    {
        return static_cast<int>(nomes.indexOf(gravador->nomePorta()));
    }
};
