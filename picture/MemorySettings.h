// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Settings of the C library's memory allocator that hold for the whole
// process. Made once at start-up, before the first decode.

namespace zelanor::picture {

void ApplyProcessMemorySettings();

} // namespace zelanor::picture
