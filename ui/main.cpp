// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/ClockRandomSource.h"
#include "ui/ErrorReporter.h"
#include "ui/Program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    zelanor::ui::SetUpApplication();

    zelanor::ClockRandomSource random;
    zelanor::ui::MessageBoxReporter reporter;
    zelanor::ui::Program program(random, reporter);
    return QApplication::exec();
}
