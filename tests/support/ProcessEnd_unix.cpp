// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProcessEnd.h"

#include <cstdlib>

namespace zelanor::test_support {

// The usual exit, so that the sanitizers' checks at exit still run.
void EndProcess(int status)
{
    std::exit(status);
}

} // namespace zelanor::test_support
