// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/ZeroedPages.h"

#include <windows.h>

namespace zelanor::picture {

// Reserves and commits in one call; Windows hands out committed pages zeroed, and a failure comes
// back as null.
void* MapZeroedPages(std::size_t bytes)
{
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

// The size goes unused because MEM_RELEASE requires 0 and frees the whole reservation.
void UnmapPages(void* pages, std::size_t)
{
    ::VirtualFree(pages, 0, MEM_RELEASE);
}

} // namespace zelanor::picture
