// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Program.h"

#include "look/Look.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace zelanor::ui {

void SetUpApplication()
{
    look::ApplyClassicLook();
    // Told the format and not to guess, Qt reads the icon with its own PNG
    // code; from a file name it would first load every image plug-in to ask.
    QImageReader icon(QStringLiteral(":/zelanor/icon.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QPixmap::fromImage(icon.read()));
    // Hiding or closing windows never ends the program by itself; "Konec" and
    // the close boxes do.
    QApplication::setQuitOnLastWindowClosed(false);
}

Program::Program(RandomSource& random, ErrorReporter& reporter, Timings timings)
    : Pictures(reporter)
    , Form1(random, Pictures, reporter, timings)
    , Form2(Form1, Pictures)
{
    Form1.SetStartPage(&Form2);
    Form2.FormCreate();
}

Program::~Program()
{
    // The start page goes first; the quiz window must not reach it meanwhile.
    Form1.SetStartPage(nullptr);
}

} // namespace zelanor::ui
