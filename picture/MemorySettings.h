// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Settings of the C library's memory allocator that hold for the whole
// process. Made once at start-up, before the first decode. Only Linux's C
// library has them: the Windows heap maps each large block for itself and
// gives it back when it is freed, so nothing on Windows makes them.

namespace zelanor::picture {

void ApplyProcessMemorySettings();

} // namespace zelanor::picture
