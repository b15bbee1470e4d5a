// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ErrorReporter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace zelanor::ui {

void MessageBoxReporter::Report(const QString& text)
{
    // Titled with the program's name, without the .exe that Windows adds.
    QMessageBox box(QMessageBox::Critical, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                    text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace zelanor::ui
