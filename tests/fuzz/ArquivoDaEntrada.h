// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// The fuzzer's input written to a file of this process's own temporary
// folder, for readers that take a path; returns that path.
QString arquivoDaEntrada(const std::uint8_t* dados, std::size_t tamanho);
