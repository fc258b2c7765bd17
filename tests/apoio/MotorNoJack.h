// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/AmbienteJack.h"
#include "engine/SequenciadorMetronomo.h"
#include "midi/SaidaMIDI.h"

// The engine's clicks on the test's own JACK server: the MIDI output points at
// the recorder, and the sequencer is stopped after each test.
class MotorNoJack : public AmbienteJack {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AmbienteJack::SetUp());
        ASSERT_NO_FATAL_FAILURE(escolherGravador(*SaidaMIDI::getInstancia()));
    }

    void TearDown() override
    {
        SequenciadorMetronomo::getInstancia()->parar();
        AmbienteJack::TearDown();
    }
};
