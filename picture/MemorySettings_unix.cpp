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
    // Fixing it also fixes at 128 KB how much free memory a heap keeps at
    // its top. A phone's HEIC is decoded tile after tile (48 of them in an
    // iPhone's photograph) in buffers under 1 MB, which would go back to the
    // system and be taken again for each tile, and so would the thumbnails'
    // buffers; 8 MB kept by each heap serves them, small beside the decodes'
    // budget.
    ::mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

} // namespace zelanor::picture
