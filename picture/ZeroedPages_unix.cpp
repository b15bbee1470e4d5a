// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/ZeroedPages.h"

#include <sys/mman.h>

namespace zelanor::picture {

void* MapZeroedPages(std::size_t bytes)
{
    void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return nullptr;
    // Only a hint: where large pages are off, the pages stay small.
    ::madvise(pages, bytes, MADV_HUGEPAGE);
    return pages;
}

void UnmapPages(void* pages, std::size_t bytes)
{
    ::munmap(pages, bytes);
}

} // namespace zelanor::picture
