// SPDX-License-Identifier: GPL-3.0-or-later
#include "apoio/MemoriaPico.h"

#include <sys/resource.h>

// Asks getrusage for the peak; Linux gives ru_maxrss in KiB, hence the factor 1024.
std::int64_t picoMemoria()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return std::int64_t(uso.ru_maxrss) * 1024;
}
