// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager/QuizStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zelanor::manager {

// Locates the quiz beside the running program and starts it as a detached process, which goes on
// after this one ends.
QString QuizProgram()
{
    const QString suffix = QFileInfo(QCoreApplication::applicationFilePath()).suffix();
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/zelanor");
    // suffix() comes without its dot: "exe" gives "zelanor.exe", none gives "zelanor".
    if (!suffix.isEmpty())
        program += QLatin1Char('.') + suffix;
    return program;
}

QString StartQuiz(const QString& folder)
{
    const QString program = QuizProgram();
    // The folder goes in as working directory, not as an argument.
    if (QProcess::startDetached(program, {}, folder))
        return {};
    return QStringLiteral("Kvíz se nepodařilo spustit: program %1 nelze spustit ve složce %2.")
        .arg(QDir::toNativeSeparators(program), QDir::toNativeSeparators(folder));
}

} // namespace zelanor::manager
