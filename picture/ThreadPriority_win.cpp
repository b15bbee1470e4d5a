// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/ThreadPriority.h"

#include <windows.h>

namespace zelanor::picture {

// Gives the calling thread the lowest priority level within its process's priority class.
void LowerThisThreadToIdle()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
}

} // namespace zelanor::picture
