// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/BytesMidi.h"

std::vector<BytesMidi> bytesDe(const std::vector<MensagemGravada>& mensagens)
{
    // Keeps the order of the recording, one entry per message; no messages give an empty list.
    std::vector<BytesMidi> bytes;
    for (const MensagemGravada& mensagem : mensagens)
        bytes.push_back(mensagem.bytes);
    return bytes;
}
