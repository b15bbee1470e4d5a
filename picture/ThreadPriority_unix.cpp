// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/ThreadPriority.h"

#include <pthread.h>
#include <sched.h>

namespace zelanor::picture {

// Puts the calling thread under the kernel's SCHED_IDLE policy.
void LowerThisThreadToIdle()
{
    // This policy accepts only priority 0, hence the zeroed struct.
    const sched_param parameters{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &parameters);
}

} // namespace zelanor::picture
