// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/MemorySettings.h"
#include "quiz/ClockRandomSource.h"
#include "ui/ErrorReporter.h"
#include "ui/FontConfigWarmUp.h"
#include "ui/Program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Wayland lets no program place its windows, so the start page could not
    // be centred there, and not every compositor lets the quiz window take
    // the focus from the start page. Through XWayland, which Wayland desktops
    // run, the windows behave as on X11. A platform chosen by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    zelanor::ui::FontConfigWarmUp fontConfig;
    QApplication application(argc, argv);
    zelanor::ui::SetUpApplication();
    zelanor::picture::ApplyProcessMemorySettings();
    fontConfig.Wait(QApplication::font().family());

    zelanor::ClockRandomSource random;
    zelanor::ui::MessageBoxReporter reporter;
    zelanor::ui::Program program(random, reporter);
    return QApplication::exec();
}
