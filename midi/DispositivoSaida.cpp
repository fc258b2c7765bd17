// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/DispositivoSaida.h"

// Works out a MIDI message's length from its status byte and silences a device channel by channel.
std::size_t tamanhoMensagem(std::uint8_t status)
{
    if (status < 0x80)
        return 0;
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 2;
    case 0xF0: return status == 0xF2 ? 3 : (status == 0xF1 || status == 0xF3) ? 2 : 1;
    default: return 3;
    }
}

void desligarNotas(DispositivoSaida& dispositivo, DispositivoSaida::Cronometro::time_point quando)
{
    // Controller 0x7B (123) is all notes off; canal 2 gives status 0xB2.
    for (std::uint8_t canal = 0; canal < 16; ++canal)
        dispositivo.enviar({{static_cast<std::uint8_t>(0xB0 | canal), 0x7B, 0x00}, quando});
}
