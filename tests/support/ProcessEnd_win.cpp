// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

namespace zelanor::test_support {

// Without the static destructors: among them the C++ run-time's deletion of
// its key for thread_local objects, which waits for the thread library's key
// lock. After the picture manager has kept a replaced photograph, a worker
// thread that has ended may still hold that lock, and the finished test
// would then wait for ever instead of ending.
void EndProcess(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

} // namespace zelanor::test_support
