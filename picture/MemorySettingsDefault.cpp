// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/MemorySettings.h"

namespace zelanor::picture {

// This C library's allocator has no settings the decodes depend on.
void ApplyProcessMemorySettings() {}

} // namespace zelanor::picture
