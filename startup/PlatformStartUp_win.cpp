// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup/PlatformStartUp.h"

namespace zelanor::startup {

// Qt asks Windows for one font family at a time, and the windows' own
// families (Times New Roman, Arial, MS Sans Serif) are the system's: the
// application is made as it is.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, void (*setUp)())
{
    auto application = std::make_unique<QApplication>(argc, argv);
    setUp();
    return application;
}

} // namespace zelanor::startup
