// SPDX-License-Identifier: GPL-3.0-or-later

// The picture manager's program from outside, in its modes without a window.

#include "photos/TeacherFolder.h"
#include "quiz/PicturePlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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

// --export then --import, as an administrator's script runs them, and what
// each says when it cannot.
TEST(SetModes, ExportAndImportWithoutAWindow)
{
    QTemporaryDir dir;
    const QString teacher = dir.filePath(QStringLiteral("učitelka"));
    const QString pupil = dir.filePath(QStringLiteral("žák"));
    ASSERT_TRUE(photos::PrepareTeacherFolder(teacher).isEmpty());
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::magenta);
    const QString own = photos::PlaceFile(teacher, PicturePlaces.at(5));
    QFile::remove(own);
    ASSERT_TRUE(photo.save(own, "JPEG"));
    const QString set = dir.filePath(QStringLiteral("třída.zelanor"));
    QFile(dir.filePath(QStringLiteral("soubor"))).open(QIODevice::WriteOnly);

    const auto run = [](const QStringList& arguments, QString* error = nullptr) {
        QProcess process;
        process.start(QStringLiteral(ZELANOR_MANAGER_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        if (error)
            *error = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitCode();
    };
    QString error;
    EXPECT_EQ(run({QStringLiteral("--export"), teacher, set}, &error), 0) << error.toStdString();
    EXPECT_EQ(error, QString());
    EXPECT_EQ(run({QStringLiteral("--import"), set, pupil}, &error), 0) << error.toStdString();
    QFile a(own), b(photos::PlaceFile(pupil, PicturePlaces.at(5)));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    EXPECT_EQ(run({QStringLiteral("--import"), dir.filePath(QStringLiteral("soubor")), pupil}, &error), 1);
    EXPECT_EQ(error.trimmed(), QStringLiteral("Soubor „%1“ není sada fotografií: sada je archiv zip se složkou obr. "
                                                  "Ve složce s obrázky se nic nezměnilo.")
                                   .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("soubor")))));
    EXPECT_EQ(run({QStringLiteral("--export"), pupil, dir.filePath(QStringLiteral("soubor/x.zelanor"))}, &error), 1);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Sadu „"))) << error.toStdString();
    EXPECT_EQ(run({QStringLiteral("--import"), set}), 2);
    EXPECT_EQ(run({QStringLiteral("--export"), teacher, set, set}), 2);
}
