// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A large picture in memory of its own (ZeroedPages.h): a decode's output of
// tens of megabytes, filled a row at a time or, turned, a column at a time,
// in large pages where the system offers them rather than page by page.

#include <QImage>
#include <QSize>

namespace zelanor::picture {

// 32-bit RGB pixels, in pages of their own from a large page's size up;
// null when the system refuses the memory.
QImage PagedImage(QSize size);

} // namespace zelanor::picture
