// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

#include <windows.h>

namespace zelanor::startup {

// TerminateProcess rather than ExitProcess: the latter still runs the
// threads' and modules' detach code, after it has stopped the other threads
// wherever they were.
void EndProgram(int status)
{
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
    std::_Exit(status);
}

} // namespace zelanor::startup
