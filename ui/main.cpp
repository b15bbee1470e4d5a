// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/ClockRandomSource.h"
#include "startup/PlatformStartUp.h"
#include "startup/ProgramEnd.h"
#include "ui/ErrorReporter.h"
#include "ui/Program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const auto application = zelanor::startup::StartApplication(argc, argv, zelanor::ui::SetUpApplication);
    zelanor::ClockRandomSource random;
    zelanor::ui::MessageBoxReporter reporter;
    zelanor::ui::Program program(random, reporter);
    // The quiz writes nothing; the pictures still being decoded ahead are for
    // nobody now.
    zelanor::startup::EndProgram(QApplication::exec());
}
