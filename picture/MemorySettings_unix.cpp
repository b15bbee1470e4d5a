// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/MemorySettings.h"

#include <malloc.h>

namespace zelanor::picture {

void ApplyProcessMemorySettings()
{
    // A freed buffer goes back to the system only when it was mapped for
    // itself; the C library would otherwise raise that threshold with each
    // large buffer freed and serve the next from a thread's heap, where the
    // coefficients of one photograph after another stay resident. A fixed
    // threshold keeps the decodes' memory budget a bound on what is resident.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

} // namespace zelanor::picture
