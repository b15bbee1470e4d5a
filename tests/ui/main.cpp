// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FontConfigWarmUp.h"
#include "ui/Program.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Listing the tests at build time runs without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zelanor::ui::FontConfigWarmUp fontConfig;
    QApplication application(argc, argv);
    zelanor::ui::SetUpApplication();
    fontConfig.Wait(QApplication::font().family());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
