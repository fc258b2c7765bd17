// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Asks that the calling thread be scheduled in real time: first directly
// (SCHED_RR, which needs a real-time limit or privileges), then through
// RealtimeKit on the system bus, as desktops grant it. Returns an empty text
// when granted, otherwise why not, naming each call that refused; the thread
// then carries on at its normal priority. RealtimeKit may grant less than
// prioridade, up to its own ceiling.
std::string pedirTempoReal(int prioridade);
