// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

namespace zelanor::ui {

namespace {

// A new thread waits on its parent's core until that core is free, which at
// start-up means until the application is set up: the reader would run after
// it instead of beside it. It goes to the other cores the program may use.
void KeepOffThisCore(std::jthread& thread)
{
    cpu_set_t cores;
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof cores, &cores) != 0)
        return;
    CPU_CLR(here, &cores);
    if (CPU_COUNT(&cores) > 0)
        pthread_setaffinity_np(thread.native_handle(), sizeof cores, &cores);
}

} // namespace

// Qt's font database starts with the same call and then finds the
// configuration loaded; should Qt get there first, fontconfig keeps one copy.
FontConfigWarmUp::FontConfigWarmUp()
    : reader_([] { FcInit(); })
{
    KeepOffThisCore(reader_);
}

void FontConfigWarmUp::Wait()
{
    if (reader_.joinable())
        reader_.join();
}

} // namespace zelanor::ui
