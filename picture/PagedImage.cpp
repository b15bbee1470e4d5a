// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PagedImage.h"

#include "picture/ZeroedPages.h"

#include <new>

namespace zelanor::picture {

namespace {

// Smaller pictures come from the C library's heap.
constexpr std::size_t kLargePage = std::size_t(2) << 20;

// QImage hands its cleanup function a single pointer, so the address and the length that
// UnmapPages needs travel together in this record.
struct Pages {
    void* start;
    std::size_t bytes;
};

// Runs when the last QImage sharing the pixels goes.
void Unmap(void* info)
{
    const Pages* pages = static_cast<Pages*>(info);
    UnmapPages(pages->start, pages->bytes);
    delete pages;
}

} // namespace

QImage PagedImage(QSize size)
{
    if (size.isEmpty())
        return {};
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const auto bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());
    // 800 x 600 takes 1,920,000 bytes and stays on the heap, its pixels uninitialized; 1024 x 512
    // takes exactly 2,097,152 and gets zeroed pages.
    if (bytes < kLargePage)
        return QImage(size, QImage::Format_RGB32);
    // When the record cannot be allocated, its initializer does not run, so nothing is mapped.
    Pages* pages = new (std::nothrow) Pages{MapZeroedPages(bytes), bytes};
    if (!pages || !pages->start) {
        delete pages;
        return {};
    }
    QImage image(static_cast<uchar*>(pages->start), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
                 Unmap, pages);
    // A null image never calls the cleanup function.
    if (image.isNull())
        Unmap(pages);
    return image;
}

} // namespace zelanor::picture
