// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager/ManagerProgram.h"
#include "startup/PlatformStartUp.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Listing the tests at build time runs without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto application = zelanor::startup::StartApplication(argc, argv, zelanor::manager::SetUpManagerApplication);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
