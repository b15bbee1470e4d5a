// SPDX-License-Identifier: GPL-3.0-or-later

// The picture manager's program from outside, in its modes without a window.

#include "folder/TeacherFolder.h"
#include "quiz/PicturePlaces.h"
#include "sets/SetArchive.h"
#include "support/FileTricks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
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
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    QStringList arguments;
    int exitCode;
    // Whether standard error must hold something; it is compared both ways, so a successful run
    // has to stay silent.
    bool toldWhy;
};

class PrepareMode : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareMode, PreparesTheFolderOrSaysWhyNot)
{
    QTemporaryDir dir;
    // Opening for writing creates the file empty, and the temporary QFile closes it at the end of
    // the statement.
    QFile(dir.filePath(QStringLiteral("soubor"))).open(QIODevice::WriteOnly);
    QProcess process;
    // The rows name their folders relative to this one, so it has to be set before the start.
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(ZELANOR_MANAGER_PROGRAM), GetParam().arguments);
    // A program that hangs, or waits in a window, fails here after 30 seconds.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), GetParam().exitCode);
    EXPECT_EQ(!process.readAllStandardError().isEmpty(), GetParam().toldWhy);
    // Only a successful row is sure to end in a folder: in the NoFolder row the last argument is
    // the option itself.
    if (GetParam().exitCode == 0) {
        EXPECT_TRUE(AllDemoDrawings(dir.filePath(GetParam().arguments.back())));
    }
}

// In "soubor/Zelanor" the parent is a file, so the folder cannot be made and the code is 1; a
// missing folder argument or an unknown option gives 2.
const PrepareCase prepareCases[] = {
    {"NewFolder", {"--prepare", "Obrázky/Zelanor"}, 0, false},
    {"FolderInsideAFile", {"--prepare", "soubor/Zelanor"}, 1, true},
    {"NoFolder", {"--prepare"}, 2, true},
    {"UnknownOption", {"--help"}, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrepareMode, ::testing::ValuesIn(prepareCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A copy of the program in `dir` with a stand-in for the quiz beside it;
// returns the copy's path.
QString ProgramWithStandIn(const QTemporaryDir& dir)
{
    const QFileInfo program(QStringLiteral(ZELANOR_MANAGER_PROGRAM));
    const QString copy = dir.filePath(program.fileName());
    EXPECT_TRUE(QFile::copy(program.filePath(), copy));
    QString quiz = dir.filePath(QStringLiteral("zelanor"));
    // The quiz takes the manager's own suffix: with "exe" it becomes zelanor.exe, with none it
    // stays zelanor.
    if (!program.suffix().isEmpty())
        quiz += QLatin1Char('.') + program.suffix();
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZELANOR_QUIZ_STAND_IN), quiz));
    return copy;
}

} // namespace

TEST(PlayMode, PreparesTheFolderAndStartsTheQuizInIt)
{
    QTemporaryDir dir;
    const QString copy = ProgramWithStandIn(dir);
    // Not created here: --play has to make the folder before it can fill it.
    const QString folder = dir.filePath(QStringLiteral("učebna 2"));
    QProcess play;
    play.start(copy, {QStringLiteral("--play"), folder});
    ASSERT_TRUE(play.waitForFinished(30000));
    EXPECT_EQ(play.exitCode(), 0) << play.readAllStandardError().toStdString();
    EXPECT_TRUE(AllDemoDrawings(folder));
    // The manager's exit does not show that the quiz has got as far as its mark, so the test polls
    // for up to 10 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&folder] { return QFile::exists(folder + QStringLiteral("/quiz-started-here")); },
                                10000));
}

// A classroom's folder a pupil may only read, a place of it empty: the quiz
// is started in it all the same, and the folder stays as it was.
TEST(PlayMode, PlaysAFolderItMayOnlyReadAsItIs)
{
    // Permission bits do not hold back a superuser, so the program has to run as an ordinary user
    // for the folder to be read-only to it.
    if (!test_support::AsOrdinaryUser::Works())
        GTEST_SKIP() << "the tests cannot take writing away on this system";
    QTemporaryDir dir;
    const QString copy = ProgramWithStandIn(dir);
    const QString folder = dir.filePath(QStringLiteral("učebna 2"));
    ASSERT_TRUE(photos::PrepareTeacherFolder(folder).isEmpty());
    const QString emptied = photos::PlaceFile(folder, {Slot::LowerLeft, 5});
    // The gap shows whether --play tried to fill the folder; it has to be there still at the end.
    ASSERT_TRUE(QFile::remove(emptied));
    // The quiz cannot leave a mark in a read-only folder, so it gets one of its own to write to.
    const QString marks = dir.filePath(QStringLiteral("značky"));
    ASSERT_TRUE(QDir().mkpath(marks));
    // The execute bits stay, as a folder without them cannot be entered.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                          | QFile::ExeOther;
    QStringList folders{folder, folder + QStringLiteral("/obr")};
    // Species 0 serves only to get the path of the slot's folder.
    for (const Slot slot : SlotOrder)
        folders.append(QFileInfo(photos::PlaceFile(folder, {slot, 0})).path());
    for (const QString& path : folders)
        QFile::setPermissions(path, readOnly);
    // QTemporaryDir makes its folder for the owner alone on Unix. Others need to read and enter it
    // to reach the program and the pictures.
    QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner);
    // Open to everyone, since the ordinary user need not be the folder's owner.
    QFile::setPermissions(marks, readOnly | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);

    QProcess play;
    test_support::AsOrdinaryUser::StartsAsOne(play);
    // setProcessEnvironment replaces the whole environment, so the mark's variable is added to a
    // copy of the present one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString mark = marks + QStringLiteral("/quiz");
    environment.insert(QStringLiteral("ZELANOR_STAND_IN_MARK"), mark);
    play.setProcessEnvironment(environment);
    play.start(copy, {QStringLiteral("--play"), folder});
    ASSERT_TRUE(play.waitForFinished(30000));
    EXPECT_EQ(play.exitCode(), 0) << play.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&mark] { return QFile::exists(mark); }, 10000));
    // The mark can exist a moment before the path has been written into it.
    QTest::qWait(100);
    QFile started(mark);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // Canonical paths are compared because the temporary folder may lie behind a symbolic link.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(started.readAll())).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_FALSE(QFileInfo::exists(emptied));
    // The owner needs write permission back, or QTemporaryDir could not delete what is in these
    // folders.
    for (const QString& path : folders)
        QFile::setPermissions(path, readOnly | QFile::WriteOwner);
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

    // Starts a new process for each call and overwrites `error` with that run's output, so texts
    // of earlier runs do not pile up.
    const auto run = [](const QStringList& arguments, QString* error = nullptr) {
        QProcess process;
        process.start(QStringLiteral(ZELANOR_MANAGER_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        if (error)
            *error = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    };
    QString error;
    // The streamed text is evaluated after the comparison, and only if it fails, so it shows what
    // this run wrote.
    EXPECT_EQ(run({QStringLiteral("--export"), teacher, set}, &error), 0) << error.toStdString();
    EXPECT_EQ(error, QString());
    EXPECT_EQ(run({QStringLiteral("--import"), set, pupil}, &error), 0) << error.toStdString();
    QFile a(own), b(photos::PlaceFile(pupil, PicturePlaces.at(5)));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The same bytes on both sides: the photograph is not compressed anew on its way through the
    // set.
    EXPECT_EQ(a.readAll(), b.readAll());

    // A set zipped by hand with a picture beside obr: what fits goes in, the rest is named.
    QFile photoFile(own);
    ASSERT_TRUE(photoFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = photoFile.readAll();
    const QString handMade = dir.filePath(QStringLiteral("ruční.zip"));
    // The first entry fits a place in spite of the folder around obr, the second lies outside obr,
    // and the third is a packer's file that the message passes over.
    ASSERT_EQ(photos::WriteSetArchive(handMade, {{"Zelanor/obr/0/0.jpg", bytes}, {"Zelanor/fotky/jetel.jpg", bytes},
                                                 {"__MACOSX/Zelanor/obr/0/._0.jpg", bytes}}),
              QString());
    EXPECT_EQ(run({QStringLiteral("--import"), handMade, pupil}, &error), 0) << error.toStdString();
    // Windows ends a line of a program's text output with CR LF.
    EXPECT_EQ(error.remove(u'\r'), QStringLiteral("Tyto soubory ze sady „%1“ Zelanor nenačetl:\n"
                                    "• Zelanor/fotky/jetel.jpg – leží mimo složku obr\n")
                         .arg(QDir::toNativeSeparators(handMade)));
    // Place 0 is obr/0/0.jpg, so it now holds the photograph from the archive, although another
    // entry was left out.
    EXPECT_EQ(photos::StatusOfPlace(pupil, PicturePlaces.at(0)).state, photos::PlaceState::OwnPhoto);

    // An empty file is no zip archive, so the import fails with 1 and not with 2: the arguments
    // themselves were in order.
    EXPECT_EQ(run({QStringLiteral("--import"), dir.filePath(QStringLiteral("soubor")), pupil}, &error), 1);
    EXPECT_EQ(error.trimmed(), QStringLiteral("Soubor „%1“ není sada fotografií: sada je archiv zip se složkou obr. "
                                                  "Ve složce s obrázky se nic nezměnilo.")
                                   .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("soubor")))));
    EXPECT_EQ(run({QStringLiteral("--export"), pupil, dir.filePath(QStringLiteral("soubor/x.zelanor"))}, &error), 1);
    EXPECT_EQ(error.trimmed(), QStringLiteral("Sadu „%1“ nelze uložit: v cestě je soubor místo složky.")
                                   .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("soubor/x.zelanor")))));
    // One path too few for --import and one too many for --export: both count as a wrong call.
    EXPECT_EQ(run({QStringLiteral("--import"), set}), 2);
    EXPECT_EQ(run({QStringLiteral("--export"), teacher, set, set}), 2);
}
