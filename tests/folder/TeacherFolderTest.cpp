// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/TeacherFolderFixture.h"
#include "support/FileTricks.h"

#include <QStandardPaths>

#include <algorithm>
#include <thread>
#include <vector>

#include <jerror.h>

namespace zelanor::photos {
namespace {

// Checks how a picture folder is chosen, filled and inspected, by running the library on real
// files in temporary folders. The fixture tests lay out files with Place or WriteFile, call
// PrepareTeacherFolder or StatusOfPlace, and compare the outcome with bytes and states the test
// knows beforehand. DemoPicture serves as the yardstick for filled places, so one test ties it to
// the drawings on disk. Preparation is judged by the whole folder's content, so that a stray or
// altered file shows up as well.
const PicturePlace kRight17{Slot::Right, 17};

TEST(TeacherFolder, ChosenByArgumentThenPortableTreeThenSharedFolderThenPicturesFolder)
{
    QTemporaryDir portable;
    // The obr/0 folder makes this one count as a portable tree; `installed` stays empty, so that
    // the choice falls through to the later rules.
    ASSERT_TRUE(QDir(portable.path()).mkpath(QStringLiteral("obr/0")));
    QTemporaryDir installed;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    EXPECT_EQ(DefaultTeacherFolder(), pictures + QStringLiteral("/Zelanor"));
    const QString shared = portable.filePath(QStringLiteral("učebna 2/Zelanor"));
    struct Case {
        const char* name;
        QString sharedSetting;
        QStringList arguments;
        QString programFolder;
        QString expected;
    };
    // The rows take away one source after another. With argument, portable tree and shared setting
    // all present the argument wins; without it the tree; with an empty program folder the shared
    // setting; with none of them the default folder.
    const Case cases[] = {
        {"argument", shared, {portable.filePath(QStringLiteral("třída"))}, portable.path(),
         portable.filePath(QStringLiteral("třída"))},
        {"portable tree", shared, {}, portable.path(), portable.path()},
        {"shared folder", shared, {}, installed.path(), shared},
        {"shared folder written the system's way, with a separator at the end",
         QDir::toNativeSeparators(shared + QStringLiteral("/")), {}, installed.path(), shared},
        {"installed", {}, {}, installed.path(), DefaultTeacherFolder()},
    };
    for (const Case& c : cases) {
        // Made anew for each row and before the choice, which has to see this row's setting.
        const test_support::SharedFolderSetting setting(c.sharedSetting);
        if (!setting.Works())
            GTEST_SKIP() << "this process may not set the shared folder";
        EXPECT_EQ(ChooseTeacherFolder(c.arguments, c.programFolder), c.expected) << c.name;
    }
}

TEST(TeacherFolder, PlaceFileUsesTheSystemsSeparators)
{
    // The path is built from slot and species: Slot::Right gives the folder 2 and species 17 the
    // file 17.jpg.
    EXPECT_EQ(PlaceFile(QStringLiteral("/home/učitel/Obrázky/Zelanor"), kRight17),
              QDir::toNativeSeparators(QStringLiteral("/home/učitel/Obrázky/Zelanor/obr/2/17.jpg")));
}

TEST(TeacherFolder, DemoDrawingsAreTheBuildsOwn)
{
    for (const PicturePlace& place : PicturePlaces) {
        const QString relative = QString::fromStdString(PicturePath(place));
        const QByteArray drawing = DemoPicture(place);
        // ReadBytes returns an empty array for a file it cannot open, so without this check an
        // empty drawing would match a missing file.
        EXPECT_FALSE(drawing.isEmpty()) << relative.toStdString();
        EXPECT_EQ(drawing, TeacherFolderTest::ReadBytes(QStringLiteral(ZELANOR_DEMO_DIR "/") + relative))
            << relative.toStdString();
    }
}

TEST_F(TeacherFolderTest, PreparingFillsOnlyMissingPlaces)
{
    const QByteArray own = OwnPhoto();
    Place(kCentre3, own);
    // Preparing goes by whether a file is there, not by whether it can be shown, so this text has
    // to survive.
    Place(kRight17, "not a picture, but the teacher's file");
    ASSERT_TRUE(fixtures::WriteFile(folder() + QStringLiteral("/poznámky.txt"), "louka"));

    EXPECT_EQ(PrepareTeacherFolder(folder()), QStringList());
    const QMap<QString, QByteArray> prepared = FolderFiles();
    // One file per place and the notes: a leftover temporary file would raise the count.
    EXPECT_EQ(prepared.size(), PicturePlaceCount + 1);
    EXPECT_EQ(prepared.value(QStringLiteral("poznámky.txt")), "louka");
    for (const PicturePlace& place : PicturePlaces) {
        const QString relative = QString::fromStdString(PicturePath(place));
        const QByteArray expected = place == kCentre3 ? own
            : place == kRight17                       ? QByteArray("not a picture, but the teacher's file")
                                                      : DemoPicture(place);
        EXPECT_EQ(prepared.value(relative), expected) << relative.toStdString();
    }
    // A second run finds no gap, so it reports nothing and leaves each byte as it was.
    EXPECT_EQ(PrepareTeacherFolder(folder()), QStringList());
    EXPECT_EQ(FolderFiles(), prepared);
}

TEST_F(TeacherFolderTest, PreparingReportsWhatItCouldNotDo)
{
    const QString blocked = root_.filePath(QStringLiteral("soubor"));
    ASSERT_TRUE(fixtures::WriteFile(blocked, "a file where the folder would be"));
    EXPECT_EQ(PrepareTeacherFolder(blocked),
              QStringList{QStringLiteral("Složku „%1“ nelze vytvořit: na jejím místě je soubor.")
                              .arg(QDir::toNativeSeparators(blocked))});
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("obr")));
    ASSERT_TRUE(fixtures::WriteFile(folder() + QStringLiteral("/obr/3"), "a file where the slot's folder would be"));
    const QStringList errors = PrepareTeacherFolder(folder());
    // One message for the blocked folder, not one for each picture that would have gone into it.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Složku „%1“ nelze vytvořit: na jejím místě je soubor.")
                                      .arg(QDir::toNativeSeparators(folder() + QStringLiteral("/obr/3")))});
    // The file in the way of slot 3 does not keep slot 2 from being filled.
    EXPECT_EQ(QDir(folder() + QStringLiteral("/obr/2")).entryList(QDir::Files).size(), 15);
}

TEST_F(TeacherFolderTest, StatusOfEachKindOfPlace)
{
    Place(kCentre3, OwnPhoto(5, 640, 480));
    Place(PicturePlace{Slot::Centre, 4}, DemoPicture(PicturePlace{Slot::Centre, 4}));
    // The text lacks the marker a JPEG file starts with, which libjpeg reports as JERR_NO_SOI.
    Place(PicturePlace{Slot::Centre, 5}, "Jetel luční");
    // Nothing is prepared in this test, so place 6 has no file.
    const QString missing = folder() + QStringLiteral("/obr/0/6.jpg");
    struct Case {
        const char* name;
        PicturePlace place;
        PlaceState state;
        QString error;
        QSize thumbnail;
    };
    // The thumbnail keeps the photograph's proportions inside the 160 by 160 box: 640 by 480
    // shrinks to a quarter, 160 by 120.
    const Case cases[] = {
        {"own photo", kCentre3, PlaceState::OwnPhoto, {}, {160, 120}},
        {"demo drawing", {Slot::Centre, 4}, PlaceState::DemoDrawing, {}, {}},
        {"unusable", {Slot::Centre, 5}, PlaceState::Unusable, QStringLiteral("JPEG error #%1.").arg(JERR_NO_SOI), {}},
        {"missing", {Slot::Centre, 6}, PlaceState::Missing,
         QStringLiteral("Cannot open file \"%1\". No such file or directory.").arg(QDir::toNativeSeparators(missing)),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaceStatus status = StatusOfPlace(folder(), c.place, QSize(160, 160));
        EXPECT_EQ(status.state, c.state);
        EXPECT_EQ(status.error, c.error);
        // Own photographs are held to a size, unusable and missing places to no thumbnail; for a
        // demo drawing neither is checked.
        if (c.state == PlaceState::OwnPhoto) {
            EXPECT_EQ(status.thumbnail.size(), c.thumbnail);
        }
        if (c.state != PlaceState::OwnPhoto && c.state != PlaceState::DemoDrawing) {
            EXPECT_TRUE(status.thumbnail.isNull());
        }
        // Without a size the state is the same but no thumbnail is made.
        EXPECT_EQ(StatusOfPlace(folder(), c.place).state, c.state);
        EXPECT_TRUE(StatusOfPlace(folder(), c.place).thumbnail.isNull());
    }
}

TEST_F(TeacherFolderTest, StatusFromSeveralThreadsAtOnce)
{
    ASSERT_EQ(PrepareTeacherFolder(folder()), QStringList());
    Place(kCentre3, OwnPhoto());
    // One list per thread, so the threads share no container and need no lock. The array does not
    // move, which keeps the captured references valid.
    std::vector<PlaceState> states[4];
    std::vector<std::thread> threads;
    for (auto& seen : states) {
        threads.emplace_back([this, &seen] {
            for (const PicturePlace& place : PicturePlaces)
                seen.push_back(StatusOfPlace(folder(), place, QSize(96, 96)).state);
        });
    }
    // The lists may be read only after the join, and a std::thread destroyed while still joinable
    // would end the program.
    for (std::thread& thread : threads)
        thread.join();
    std::vector<PlaceState> expected(PicturePlaceCount, PlaceState::DemoDrawing);
    // The iterator difference is the position of kCentre3 in PicturePlaces, the order in which the
    // threads append their states.
    expected[std::find(PicturePlaces.begin(), PicturePlaces.end(), kCentre3) - PicturePlaces.begin()]
        = PlaceState::OwnPhoto;
    for (const auto& seen : states)
        EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace zelanor::photos
