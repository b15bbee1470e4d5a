// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/MemorySettings.h"
#include "quiz/ClockRandomSource.h"
#include "ui/DisplayPlatform.h"
#include "ui/ErrorReporter.h"
#include "ui/FontConfigWarmUp.h"
#include "ui/Program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    zelanor::ui::ChooseDisplayPlatform();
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
