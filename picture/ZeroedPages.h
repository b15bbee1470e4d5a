// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Memory taken from the system for one large buffer and given back when it
// goes, zeroed and, where the system offers them, in large pages: filled
// page by page, tens of megabytes cost some milliseconds on a desktop, and
// more than a photograph's decode on a virtual machine.

#include <cstddef>

namespace zelanor::picture {

// Null when the system refuses.
void* MapZeroedPages(std::size_t bytes);
void UnmapPages(void* pages, std::size_t bytes);

} // namespace zelanor::picture
