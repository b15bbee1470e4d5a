// SPDX-License-Identifier: GPL-3.0-or-later

#include "photos/PhotoSet.h"
#include "photos/ReplacedPhotos.h"
#include "photos/SetEntries.h"
#include "photos/TeacherFolderFixture.h"
#include "support/FileTricks.h"

#include <QtEndian>

#include <cstdio>
#include <functional>
#include <optional>

namespace zelanor::photos {
namespace {

// FillFolder puts own photographs in these three places, so an export of that folder must hold
// three pictures, and an import elsewhere must change these three places and leave the rest as
// they were.
const PicturePlace kCentre0{Slot::Centre, 0};
const PicturePlace kRight0{Slot::Right, 0};
const PicturePlace kRight12{Slot::Right, 12};

// Changing a zip's headers where libzip would never write them so: the
// n-th local header (signature PK\3\4) and central one (PK\1\2).
qsizetype Header(const QByteArray& zip, const char* signature, int n)
{
    // Starting at -1 makes the first search begin at byte 0; each later one begins a byte past the
    // last match, so n = 1 gives the second match. The search goes by raw bytes, not by parsed
    // records, and gives -1 where there is no match. Callers add an offset straight to the result,
    // so the entry they ask for has to exist.
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i)
        at = zip.indexOf(QByteArray(signature, 4), at + 1);
    return at;
}

// Overwrites four bytes in place, lowest byte first as zip stores its numbers. The length of the
// archive stays the same, so the offsets recorded in it still hold. All four bytes from `at` on
// must lie inside the array.
void Put32(QByteArray& zip, qsizetype at, quint32 value)
{
    qToLittleEndian(value, zip.data() + at);
}

struct Patch {
    // Offsets in the local and the central header.
    int local;
    int central;
};
// The central header has one more two-byte field near its start than the local one, hence 24 there
// against 22.
const Patch kUncompressedSize{22, 24};

// Both headers get the same value, so the archive does not contradict itself and the test meets
// the check on the size, not one on differing headers. The stored data is left alone: what changes
// is the size it claims.
void PatchEntry(QByteArray& zip, int entry, Patch field, quint32 value)
{
    Put32(zip, Header(zip, "PK\3\4", entry) + field.local, value);
    Put32(zip, Header(zip, "PK\1\2", entry) + field.central, value);
}

// Sets the lowest bit of the flags, which in a zip says that the entry is encrypted, and keeps the
// other bits. The flags lie at byte 6 of the local header and byte 8 of the central one. The data
// itself stays unencrypted; the mark alone has to be enough for a refusal.
void MarkEncrypted(QByteArray& zip, int entry)
{
    zip[Header(zip, "PK\3\4", entry) + 6] = char(zip[Header(zip, "PK\3\4", entry) + 6] | 1);
    zip[Header(zip, "PK\1\2", entry) + 8] = char(zip[Header(zip, "PK\1\2", entry) + 8] | 1);
}

// Made on Unix, as a link (S_IFLNK in the high half of the external attributes).
void MarkLink(QByteArray& zip, int entry)
{
    // The central header alone is changed, because the local one has no external attributes.
    const qsizetype central = Header(zip, "PK\1\2", entry);
    // The upper byte of the "made by" field names the system; 3 is Unix, which gives the high half
    // of the attributes its meaning as a file mode.
    zip[central + 5] = 3;
    // The mode moves into the upper 16 bits: 0120777 is 0xA1FF, so 0xA1FF0000 is written. The
    // shift needs the unsigned literal, since the result does not fit a signed 32-bit int.
    Put32(zip, central + 38, 0120777u << 16);
}

class PhotoSetTest : public TeacherFolderTest {
public:
    QString SetPath(const QString& name = QStringLiteral("třída 5.A.zelanor")) const
    {
        return root_.filePath(QStringLiteral("fotky/") + name);
    }

    // Builds an archive with the program's own writer and hands back its bytes, so that a test can
    // patch them before WriteSet puts them where a set is read from.
    QByteArray Zip(const std::vector<SetArchiveFile>& files) const
    {
        const QString path = root_.filePath(QStringLiteral("made.zip"));
        // Several archives are made under this one name within a test; each starts without the one
        // before.
        QFile::remove(path);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning QByteArray cannot do.
        EXPECT_EQ(WriteSetArchive(path, files), QString());
        return ReadBytes(path);
    }

    // Uses the same file name as SetPath() does by default. The test that saves over an older set
    // relies on both meaning the same file.
    QString WriteSet(const QByteArray& bytes) const { return Source(QStringLiteral("třída 5.A.zelanor"), bytes); }

    // Own photographs in three places, a demo drawing in the others.
    void FillFolder() const
    {
        // A fatal failure here ends this helper but not the test that called it.
        ASSERT_TRUE(PrepareTeacherFolder(folder()).isEmpty());
        Place(kCentre0, OwnPhoto(1));
        Place(kRight0, OwnPhoto(2, 240, 320));
        Place(kRight12, OwnPhoto(3));
    }

    // Takes the content of each of the quiz's places, keyed by its name within the folder, so one
    // comparison of two maps covers the places that should change and those that should not. Files
    // outside the places, such as kept replaced photographs, are not seen here; FolderFiles serves
    // the tests that must notice those.
    QMap<QString, QByteArray> PlaceFiles(const QString& in) const
    {
        QMap<QString, QByteArray> files;
        for (const PicturePlace& place : PicturePlaces)
            files.insert(QString::fromStdString(PicturePath(place)), ReadBytes(PlacePath(in, place)));
        return files;
    }

    static QString PlacePath(const QString& in, PicturePlace place)
    {
        return in + u'/' + QString::fromStdString(PicturePath(place));
    }
};

TEST(SetEntryNames, OnlyThePlacesExactNamesAreTaken)
{
    struct Case {
        const char* name;
        SetEntryName::Kind kind;
    };
    // The near misses matter most: a leading zero as in "03" is not another way to write 3, the
    // ending is case-sensitive, and "obr/../obr/0/0.jpg" is refused although it would lead back to
    // a real place.
    const Case cases[] = {
        {"obr/0/0.jpg", SetEntryName::Place},
        {"obr/2/17.jpg", SetEntryName::Place},
        {"obr/3/8.jpg", SetEntryName::Place},
        {"obr/0/12.jpg", SetEntryName::UnknownPlace},
        {"obr/1/0.jpg", SetEntryName::UnknownPlace},
        {"obr/0/03.jpg", SetEntryName::UnknownPlace},
        {"obr/../obr/0/0.jpg", SetEntryName::Unsafe},
        {"../obr/0/0.jpg", SetEntryName::Unsafe},
        {"/obr/0/0.jpg", SetEntryName::Unsafe},
        {"C:/obr/0/0.jpg", SetEntryName::Unsafe},
        {"c:obr/0/0.jpg", SetEntryName::Unsafe},
        {"obr\\0\\0.jpg", SetEntryName::Unsafe},
        {"obr/0/", SetEntryName::Folder},
        {"seznam.txt", SetEntryName::Other},
        {"obr/0/0.JPG", SetEntryName::Other},
        {"Zelanor/obr/0/0.jpg", SetEntryName::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifySetEntry(c.name).kind, c.kind) << c.name;
    // The kind alone would not show that slot and number were read correctly: here 2 must become
    // Slot::Right and 17 the index. The parentheses keep the comma between the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(ClassifySetEntry("obr/2/17.jpg").place, (PicturePlace{Slot::Right, 17}));
}

TEST_F(PhotoSetTest, ExportThenImportIsLosslessAndLeavesOutTheDrawings)
{
    FillFolder();
    int count = 0;
    ASSERT_EQ(ExportSet(folder(), SetPath(), &count), QString());
    EXPECT_EQ(count, 3);

    // Another computer's folder, with only the drawings.
    const QString other = root_.filePath(QStringLiteral("jinde/Zelanor"));
    ASSERT_TRUE(PrepareTeacherFolder(other).isEmpty());
    // Taken before the import, as the measure for the places the set says nothing about.
    const QMap<QString, QByteArray> drawings = PlaceFiles(other);
    ASSERT_EQ(ImportSetFile(SetPath(), other), QString());

    // Starts from the drawings and swaps in the three own photographs byte for byte, so a picture
    // encoded anew, or a drawing lost on the way, would fail the comparison.
    QMap<QString, QByteArray> expected = drawings;
    for (const PicturePlace& place : {kCentre0, kRight0, kRight12}) {
        const QString name = QString::fromStdString(PicturePath(place));
        expected[name] = ReadBytes(PlacePath(folder(), place));
    }
    EXPECT_EQ(PlaceFiles(other), expected);

    // The list inside, for people.
    const CheckedSet set = CheckSet(SetPath());
    ASSERT_TRUE(set.ok()) << set.error.toStdString();
    EXPECT_EQ(set.photos.size(), 3u);
    EXPECT_TRUE(ReadBytes(SetPath()).contains("obr/2/12.jpg\t(jetel prostřední), pravý obrázek\n"));
}

TEST_F(PhotoSetTest, ImportKeepsTheReplacedPhotosAndUndoPutsEverythingBack)
{
    FillFolder();
    // One entry for each situation: a photograph over another own one, a photograph over a
    // drawing, and one identical to what the folder already has.
    const QByteArray set = Zip({{"obr/0/0.jpg", OwnPhoto(21), false},
                                {"obr/0/5.jpg", OwnPhoto(22), false},
                                {"obr/2/12.jpg", ReadBytes(PlacePath(folder(), kRight12)), false}});
    // Leaves a place empty that the set does not mention; it has to be just as empty after the
    // import and its undo.
    QFile::remove(PlacePath(folder(), {Slot::LowerLeft, 8}));
    const QString setFile = WriteSet(set);
    const QMap<QString, QByteArray> before = PlaceFiles(folder());

    const CheckedSet checked = CheckSet(setFile);
    ASSERT_TRUE(checked.ok()) << checked.error.toStdString();
    // The photograph already in its place changes nothing.
    EXPECT_EQ(PlacesChangedBy(folder(), checked),
              (std::vector<PicturePlace>{kCentre0, {Slot::Centre, 5}}));
    ASSERT_EQ(ImportSet(folder(), checked), QString());
    EXPECT_EQ(ReadBytes(PlacePath(folder(), kCentre0)), OwnPhoto(21));
    EXPECT_EQ(ReadBytes(NewestReplaced(folder(), kCentre0)), before["obr/0/0.jpg"]);
    EXPECT_TRUE(HasImportToUndo(folder()));

    // Undo has to bring back both the own photograph and the drawing, and is then used up: there
    // is nothing left to undo a second time.
    ASSERT_EQ(UndoImport(folder()), QString());
    EXPECT_EQ(PlaceFiles(folder()), before);
    EXPECT_FALSE(HasImportToUndo(folder()));
    // The set's photograph is kept in its turn.
    EXPECT_EQ(ReadBytes(NewestReplaced(folder(), kCentre0)), OwnPhoto(21));
}

TEST_F(PhotoSetTest, ExportWithoutOwnPhotosSaysSo)
{
    ASSERT_TRUE(PrepareTeacherFolder(folder()).isEmpty());
    EXPECT_EQ(ExportSet(folder(), SetPath()),
              QStringLiteral("Ve složce „%1“ nejsou žádné vlastní fotografie, sada by byla prázdná.")
                  .arg(QDir::toNativeSeparators(folder())));
    // The refusal has to come without leaving an empty archive behind.
    EXPECT_FALSE(QFileInfo::exists(SetPath()));
}

TEST_F(PhotoSetTest, BadSetsAreRefusedAndChangeNothing)
{
    const QByteArray photo = OwnPhoto(5);
    // Gives back a function that builds the set later, inside the loop, so a failure while
    // building is reported under its case's name. The files and the patch are captured by value
    // because the arguments are gone by then. Without a patch the std::function is empty and is
    // skipped.
    const auto zip = [this](std::vector<SetArchiveFile> files, std::function<void(QByteArray&)> patch = {}) {
        return [this, files, patch] {
            QByteArray bytes = Zip(files);
            if (patch)
                patch(bytes);
            return bytes;
        };
    };
    struct Case {
        const char* name;
        std::function<QByteArray()> set;
        QString expected;  // with %1 for the set's file
    };
    std::vector<SetArchiveFile> many;
    for (int n = 0; n < 3000; ++n)
        many.push_back({"poznámka " + std::to_string(n) + ".txt", "x", true});
    // A faultless entry that goes along with bad ones: the set must be refused whole, not loaded
    // without its bad entry.
    const SetArchiveFile good{"obr/0/1.jpg", photo, false};
    // Patches count entries from 0 in the order given, so the link is entry 1, behind `good`. The
    // doubled place is first written as obr/0/2.jpg and then renamed in the bytes; both names are
    // equally long, so the offsets in the archive stay right. A single entry claiming 100 MB is
    // over the limit of 64 MB for one file.
    const Case cases[] = {
        {"no zip", [] { return QByteArray("Jetel luční, louka u lesa\n"); },
         "Soubor „%1“ není sada fotografií: sada je archiv zip se složkou obr."},
        {"empty zip", [] { return QByteArray("PK\5\6", 4) + QByteArray(18, '\0'); }, "Sada „%1“ je prázdná."},
        {"no places", zip({{"Zelanor/obr/0/0.jpg", photo, false}, {"seznam.txt", "seznam", true}}),
         "Sada „%1“ neobsahuje žádnou fotografii kvízu (soubory jako obr/0/1.jpg)."},
        {"climbing out", zip({good, {"obr/../../.bashrc", "rm -rf ~", true}}),
         "Sada „%1“ obsahuje soubor „obr/../../.bashrc“, jehož cesta vede mimo složku sady; "
         "takovou sadu Zelanor nenačte."},
        {"absolute path", zip({{"/tmp/obr/0/0.jpg", photo, false}}),
         "Sada „%1“ obsahuje soubor „/tmp/obr/0/0.jpg“, jehož cesta vede mimo složku sady; "
         "takovou sadu Zelanor nenačte."},
        {"drive letter", zip({{"C:/Users/Public/obr/0/0.jpg", photo, false}}),
         "Sada „%1“ obsahuje soubor „C:/Users/Public/obr/0/0.jpg“, jehož cesta vede mimo složku sady; "
         "takovou sadu Zelanor nenačte."},
        {"backslashes", zip({{"obr\\0\\0.jpg", photo, false}}),
         "Sada „%1“ obsahuje soubor „obr\\0\\0.jpg“, jehož cesta vede mimo složku sady; "
         "takovou sadu Zelanor nenačte."},
        {"link", zip({good, {"obr/0/0.jpg", "/etc/passwd", false}}, [](QByteArray& z) { MarkLink(z, 1); }),
         "Sada „%1“ obsahuje místo souboru „obr/0/0.jpg“ odkaz; takovou sadu Zelanor nenačte."},
        {"same place twice",
         zip({good, {"obr/0/2.jpg", photo, false}},
             [](QByteArray& z) { z.replace(QByteArray("obr/0/2.jpg"), QByteArray("obr/0/1.jpg")); }),
         "Sada „%1“ obsahuje soubor „obr/0/1.jpg“ dvakrát."},
        {"place the catalogue lacks", zip({good, {"obr/0/12.jpg", photo, false}}),
         "Sada „%1“ obsahuje soubor „obr/0/12.jpg“, ale kvíz takový obrázek nemá."},
        {"encrypted", zip({good}, [](QByteArray& z) { MarkEncrypted(z, 0); }),
         "Soubor „obr/0/1.jpg“ v sadě „%1“ je zašifrovaný; Zelanor načte jen sadu bez hesla."},
        {"inflates past its size",
         zip({{"obr/0/1.jpg", QByteArray(4 << 20, '\0'), true}},
             [](QByteArray& z) { PatchEntry(z, 0, kUncompressedSize, 1000); }),
         "Soubor „obr/0/1.jpg“ v sadě „%1“ je poškozený: rozbalí se na víc dat, než udává."},
        {"entry too large", zip({good}, [](QByteArray& z) { PatchEntry(z, 0, kUncompressedSize, 100u << 20); }),
         "Soubor „obr/0/1.jpg“ v sadě „%1“ je po rozbalení příliš velký (víc než 64 MB)."},
        {"zip bomb",
         zip({{"obr/0/0.jpg", "a", true}, {"obr/0/1.jpg", "b", true}, {"obr/0/2.jpg", "c", true},
              {"obr/0/3.jpg", "d", true}, {"obr/0/4.jpg", "e", true}, {"obr/0/5.jpg", "f", true},
              {"obr/0/6.jpg", "g", true}, {"obr/0/7.jpg", "h", true}, {"obr/0/8.jpg", "i", true}},
             [](QByteArray& z) {
                 // Nine entries of 60 MB claim 540 MB together, over the limit of 512, while each
                 // stays under the 64 MB allowed for one file. With eight it would be 480 MB and
                 // the total would not be exceeded.
                 for (int n = 0; n < 9; ++n)
                     PatchEntry(z, n, kUncompressedSize, 60u << 20);
             }),
         "Sada „%1“ je po rozbalení příliš velká (víc než 512 MB)."},
        {"thousands of entries", zip(many), "Sada „%1“ obsahuje příliš mnoho souborů (3000, nejvýše 256)."},
        {"a truncated photo", zip({good, {"obr/2/12.jpg", photo.left(photo.size() / 2), false}}),
         "Fotografie ze sady „%1“ neprošla kontrolou. Soubor „obr/2/12.jpg“ je neúplný: fotografie v něm "
         "končí předčasně. Zkopírujte ji znovu."},
        {"text in a photo's place", zip({{"obr/3/2.jpg", "Jetel", false}}),
         "Fotografie ze sady „%1“ neprošla kontrolou. Soubor „obr/3/2.jpg“ není obrázek, který by Zelanor uměl "
         "přečíst (JPEG, PNG, WebP, TIFF a podobně)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a freshly filled folder, so that a change let through by one case
        // cannot hide or cause a failure in the next.
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        FillFolder();
        const QString set = WriteSet(c.set());
        const QMap<QString, QByteArray> before = FolderFiles();
        const QString expected = c.expected.arg(QDir::toNativeSeparators(set));
        // The message ends by promising that nothing in the folder has changed; the comparison
        // after it holds the program to that.
        EXPECT_EQ(ImportSetFile(set, folder()), expected + QStringLiteral(" Ve složce s obrázky se nic nezměnilo."));
        EXPECT_EQ(FolderFiles(), before);
    }
}

TEST_F(PhotoSetTest, ImportFailingPartWayChangesNothing)
{
    enum class Trick { ReadOnlyFolder, FullDisk };
    const QByteArray set = Zip({{"obr/0/0.jpg", OwnPhoto(31, 640, 480), false},
                                {"obr/2/0.jpg", OwnPhoto(32, 640, 480), false},
                                {"obr/0/5.jpg", OwnPhoto(33, 640, 480), false}});
    for (const Trick trick : {Trick::ReadOnlyFolder, Trick::FullDisk}) {
        SCOPED_TRACE(trick == Trick::FullDisk ? "full disk" : "read-only folder");
        // A trick that does not work on this system is left out with a note and not by GTEST_SKIP,
        // which would end the test before the other trick had its turn.
        if (trick == Trick::ReadOnlyFolder && !test_support::AsOrdinaryUser::Works()) {
            std::printf("read-only folder left out: permissions cannot take writing away here\n");
            continue;
        }
        if (trick == Trick::FullDisk && !test_support::FileSizeLimit::Works()) {
            std::printf("full disk left out: no file size limit to stand in for a full disk here\n");
            continue;
        }
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        FillFolder();
        const QString setFile = WriteSet(set);
        const CheckedSet checked = CheckSet(setFile);
        ASSERT_TRUE(checked.ok());
        // Opens the folders to everybody first, so that in the read-only round obr/2 is the one
        // that refuses. Each hex digit holds read 4, write 2 and execute 1: 7 allows all three, 5
        // takes writing away.
        for (const QString& path : {root_.path(), folder(), folder() + "/obr", folder() + "/obr/0"})
            QFile::setPermissions(path, QFileDevice::Permissions(0x7777));
        // obr/0/0.jpg goes in before obr/2 refuses its photograph: it must go out again.
        QFile::setPermissions(folder() + "/obr/2", QFileDevice::Permissions(0x5555));
        // Here the size limit alone may stop the import, so obr/2 is made writable again.
        if (trick == Trick::FullDisk)
            QFile::setPermissions(folder() + "/obr/2", QFileDevice::Permissions(0x7777));
        const QMap<QString, QByteArray> before = FolderFiles();
        QString error;
        {
            // One of the two is set in each round, and both end with this block. Files are
            // therefore compared and permissions restored with the test's own rights and without
            // the limit.
            std::optional<test_support::AsOrdinaryUser> user;
            std::optional<test_support::FileSizeLimit> limit;
            if (trick == Trick::ReadOnlyFolder)
                user.emplace();
            else
                limit.emplace(OwnPhoto(31, 640, 480).size() / 2);
            // The set was checked before the restriction began, so the error arises while the
            // photographs are being put in place. In the full-disk round the limit is half the
            // size of the first photograph, which thus cannot be written whole.
            error = ImportSet(folder(), checked);
        }
        // Has to be undone before the next round, which deletes the folder with everything in it.
        QFile::setPermissions(folder() + "/obr/2", QFileDevice::Permissions(0x7777));
        EXPECT_TRUE(error.contains(trick == Trick::FullDisk ? "není dost místa" : "chybí oprávnění"))
            << error.toStdString();
        EXPECT_EQ(FolderFiles(), before);
        // Hidden entries and folders are listed too, so a working folder or a record for undo left
        // beside obr would show.
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"obr"}));
    }
}

TEST_F(PhotoSetTest, SavingOverASetReplacesItWholeOrLeavesIt)
{
    FillFolder();
    const QByteArray old = "an older set";
    WriteSet(old);
    if (test_support::FileSizeLimit::Works()) {
        // Half of one photograph is less than the set needs, as it holds that photograph and two
        // more. The limit ends with this block, before the export that must succeed.
        test_support::FileSizeLimit limit(OwnPhoto(1).size() / 2);
        EXPECT_TRUE(ExportSet(folder(), SetPath()).contains("není dost místa"));
    }
    EXPECT_EQ(ReadBytes(SetPath()), old);
    // The failed export may not leave a half-written file beside the old set.
    EXPECT_EQ(QDir(root_.filePath("fotky")).entryList(QDir::Files), QStringList{"třída 5.A.zelanor"});
    ASSERT_EQ(ExportSet(folder(), SetPath()), QString());
    // The older content was no set at all, so passing the check shows that the file was replaced
    // by the new one.
    EXPECT_TRUE(CheckSet(SetPath()).ok());
}

} // namespace
} // namespace zelanor::photos
