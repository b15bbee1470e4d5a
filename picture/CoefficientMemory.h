// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where one decode keeps a whole picture's coefficients, which a progressive
// picture needs until its last scan is read: in pages of their own taken
// from the system (ZeroedPages.h) rather than from libjpeg's allocator. The
// decoder points libjpeg's coefficient arrays here; libjpeg's other memory
// stays its own.

#include <array>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace zelanor::picture {

class CoefficientMemory {
public:
    CoefficientMemory() = default;
    CoefficientMemory(const CoefficientMemory&) = delete;
    CoefficientMemory& operator=(const CoefficientMemory&) = delete;
    ~CoefficientMemory();

    // An array of `rows` rows of `blocksPerRow` blocks, there once realised.
    jvirt_barray_ptr Request(j_common_ptr cinfo, JDIMENSION blocksPerRow, JDIMENSION rows);
    // Takes the pages for every array requested, all zero, within libjpeg's
    // memory limit: beyond it the decode fails as libjpeg's own arrays would.
    void Realize(j_common_ptr cinfo);
    static JBLOCKARRAY Access(j_common_ptr cinfo, jvirt_barray_ptr array, JDIMENSION firstRow, JDIMENSION rowCount);

private:
    struct Array {
        JDIMENSION blocksPerRow = 0;
        JDIMENSION rows = 0;
        JBLOCKARRAY rowPointers = nullptr;
        void* pages = nullptr;
        std::size_t bytes = 0;
    };

    std::array<Array, MAX_COMPONENTS> arrays_{};
    int count_ = 0;
};

} // namespace zelanor::picture
