// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The highest resident memory this process has had so far, in bytes.
std::int64_t picoMemoria();
