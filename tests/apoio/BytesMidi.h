// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apoio/GravadorMidiJack.h"

#include <cstdint>
#include <vector>

using BytesMidi = std::vector<std::uint8_t>;

// The bytes of each recorded message, without their times.
std::vector<BytesMidi> bytesDe(const std::vector<MensagemGravada>& mensagens);
