// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace zelanor::picture {

// Lets the calling thread run only when no other thread of the machine wants
// its core.
void LowerThisThreadToIdle();

} // namespace zelanor::picture
