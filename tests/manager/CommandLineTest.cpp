// SPDX-License-Identifier: GPL-3.0-or-later

// The picture manager's program from outside, in its modes without a window.

#include "photos/TeacherFolder.h"
#include "quiz/PicturePlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelanor;

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

ProgramRun RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

bool AllDemoDrawings(const QString& folder)
{
    for (const PicturePlace& place : PicturePlaces) {
        if (photos::StatusOfPlace(folder, place).state != photos::PlaceState::DemoDrawing)
            return false;
    }
    return true;
}

} // namespace

TEST(PrepareMode, FillsANewFolderWithTheDemoDrawings)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Obrázky/Zelanor"));
    const ProgramRun run = RunProgram(QStringLiteral(ZELANOR_MANAGER_PROGRAM), {QStringLiteral("--prepare"), folder});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(AllDemoDrawings(folder));
}

TEST(PrepareMode, FailureIsToldAndEndsWithOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("soubor"));
    QFile(file).open(QIODevice::WriteOnly);
    const ProgramRun run = RunProgram(QStringLiteral(ZELANOR_MANAGER_PROGRAM),
                               {QStringLiteral("--prepare"), file + QStringLiteral("/Zelanor")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.errors.isEmpty());

    EXPECT_EQ(RunProgram(QStringLiteral(ZELANOR_MANAGER_PROGRAM), {QStringLiteral("--prepare")}).exitCode, 2);
}

// A copy of the program with a stand-in for the quiz beside it.
TEST(PlayMode, PreparesTheFolderAndStartsTheQuizInIt)
{
    QTemporaryDir dir;
    const QFileInfo program(QStringLiteral(ZELANOR_MANAGER_PROGRAM));
    const QString copy = dir.filePath(program.fileName());
    ASSERT_TRUE(QFile::copy(program.filePath(), copy));
    QString quiz = dir.filePath(QStringLiteral("zelanor"));
    if (!program.suffix().isEmpty())
        quiz += QLatin1Char('.') + program.suffix();
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELANOR_QUIZ_STAND_IN), quiz));

    const QString folder = dir.filePath(QStringLiteral("učebna 2"));
    const ProgramRun run = RunProgram(copy, {QStringLiteral("--play"), folder});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(AllDemoDrawings(folder));
    EXPECT_TRUE(QTest::qWaitFor([&folder] { return QFile::exists(folder + QStringLiteral("/quiz-started-here")); },
                                10000));
}
