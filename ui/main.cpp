// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/ClockRandomSource.h"
#include "startup/PlatformStartUp.h"
#include "ui/ErrorReporter.h"
#include "ui/Program.h"

#include <QApplication>

// Sets up the application, builds the program on it and returns the event loop's exit code.
int main(int argc, char* argv[])
{
    // Declared first, so destroyed last: no widget may outlive the application object.
    const auto application = zelanor::startup::StartApplication(argc, argv, zelanor::ui::SetUpApplication);
    zelanor::ClockRandomSource random;
    zelanor::ui::MessageBoxReporter reporter;
    zelanor::ui::Program program(random, reporter);
    return QApplication::exec();
}
