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

bool AllDemoDrawings(const QString& folder)
{
    for (const PicturePlace& place : PicturePlaces) {
        if (photos::StatusOfPlace(folder, place).state != photos::PlaceState::DemoDrawing)
            return false;
    }
    return true;
}

} // namespace

// Run in a temporary folder that holds a file "soubor".
struct PrepareCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    bool toldWhy;
};

class PrepareMode : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareMode, PreparesTheFolderOrSaysWhyNot)
{
    QTemporaryDir dir;
    QFile(dir.filePath(QStringLiteral("soubor"))).open(QIODevice::WriteOnly);
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(ZELANOR_MANAGER_PROGRAM), GetParam().arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), GetParam().exitCode);
    EXPECT_EQ(!process.readAllStandardError().isEmpty(), GetParam().toldWhy);
    if (GetParam().exitCode == 0) {
        EXPECT_TRUE(AllDemoDrawings(dir.filePath(GetParam().arguments.back())));
    }
}

const PrepareCase prepareCases[] = {
    {"NewFolder", {"--prepare", "Obrázky/Zelanor"}, 0, false},
    {"FolderInsideAFile", {"--prepare", "soubor/Zelanor"}, 1, true},
    {"NoFolder", {"--prepare"}, 2, true},
    {"UnknownOption", {"--help"}, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrepareMode, ::testing::ValuesIn(prepareCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    QProcess play;
    play.start(copy, {QStringLiteral("--play"), folder});
    ASSERT_TRUE(play.waitForFinished(30000));
    EXPECT_EQ(play.exitCode(), 0) << play.readAllStandardError().toStdString();
    EXPECT_TRUE(AllDemoDrawings(folder));
    EXPECT_TRUE(QTest::qWaitFor([&folder] { return QFile::exists(folder + QStringLiteral("/quiz-started-here")); },
                                10000));
}
