// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/CoefficientMemory.h"

#include "picture/ZeroedPages.h"

#include <cstdint>

#include <jerror.h>

namespace zelanor::picture {

// Provides libjpeg's virtual block arrays in three steps: Request records the dimensions in a
// slot, Realize maps the pages and fills the row pointers, and Access hands out rows. A handle is
// really the address of a slot in arrays_, so it is valid only while this object lives. The pages
// belong to this object and are unmapped here, while the row pointers come from libjpeg's image
// pool.
CoefficientMemory::~CoefficientMemory()
{
    for (int i = 0; i < count_; ++i) {
        if (arrays_[i].pages)
            UnmapPages(arrays_[i].pages, arrays_[i].bytes);
    }
}

jvirt_barray_ptr CoefficientMemory::Request(j_common_ptr cinfo, JDIMENSION blocksPerRow, JDIMENSION rows)
{
    if (count_ == int(arrays_.size()))
        ERREXIT(cinfo, JERR_VIRTUAL_BUG);
    Array& array = arrays_[count_++];
    array.blocksPerRow = blocksPerRow;
    array.rows = rows;
    return reinterpret_cast<jvirt_barray_ptr>(&array);
}

void CoefficientMemory::Realize(j_common_ptr cinfo)
{
    std::uint64_t total = 0;
    // The sum over all arrays is checked before this call maps anything. An array of 50 rows of
    // 100 blocks, at 128 bytes a block, adds 640,000 bytes.
    for (int i = 0; i < count_; ++i)
        total += std::uint64_t(arrays_[i].blocksPerRow) * arrays_[i].rows * sizeof(JBLOCK);
    const long limit = cinfo->mem->max_memory_to_use;
    if (limit > 0 && total > std::uint64_t(limit))
        ERREXIT(cinfo, JERR_NO_BACKING_STORE);
    for (int i = 0; i < count_; ++i) {
        Array& array = arrays_[i];
        // Arrays that already have pages are kept, so a repeated call maps only the new ones.
        if (array.pages || array.rows == 0 || array.blocksPerRow == 0)
            continue;
        const std::size_t rowBytes = std::size_t(array.blocksPerRow) * sizeof(JBLOCK);
        array.rowPointers = static_cast<JBLOCKARRAY>(
            cinfo->mem->alloc_small(cinfo, JPOOL_IMAGE, array.rows * sizeof(JBLOCKROW)));
        array.bytes = rowBytes * array.rows;
        array.pages = MapZeroedPages(array.bytes);
        if (!array.pages)
            ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
        for (JDIMENSION row = 0; row < array.rows; ++row)
            array.rowPointers[row] = reinterpret_cast<JBLOCKROW>(static_cast<char*>(array.pages) + row * rowBytes);
    }
}

JBLOCKARRAY CoefficientMemory::Access(j_common_ptr cinfo, jvirt_barray_ptr handle, JDIMENSION firstRow,
                                      JDIMENSION rowCount)
{
    const Array& array = *reinterpret_cast<const Array*>(handle);
    if (!array.pages)
        ERREXIT(cinfo, JERR_VIRTUAL_BUG);
    // The first test catches unsigned wrap-around: with 32 bits, row 4294967295 plus 2 rows gives
    // 1, which would pass the second test.
    if (firstRow + rowCount < firstRow || firstRow + rowCount > array.rows)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    return array.rowPointers + firstRow;
}

} // namespace zelanor::picture
