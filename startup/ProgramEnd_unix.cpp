// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/ProgramEnd.h"

#include <cstdio>

#include <unistd.h>

namespace zelanor::startup {

// Flushes every open stdio stream first, because _exit discards whatever they still buffer.
void EndProgram(int status)
{
    std::fflush(nullptr);
    ::_exit(status);
}

} // namespace zelanor::startup
