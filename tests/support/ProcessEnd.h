// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace zelanor::test_support {

// Ends a test program with `status` once its tests have run and its
// application object is gone.
[[noreturn]] void EndProcess(int status);

} // namespace zelanor::test_support
