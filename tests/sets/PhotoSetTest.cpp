// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/ReplacedPhotos.h"
#include "folder/TeacherFolderFixture.h"
#include "sets/PhotoSet.h"
#include "sets/SetEntries.h"
#include "support/FailingWrites.h"
#include "support/FileTricks.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <functional>
#include <string_view>

namespace zelanor::photos {
namespace {

// Photo sets are tried from the names inside an archive up to whole exports, imports and undone
// imports. Archives come from the program's own writer; headers it would not write are patched
// into the finished bytes afterwards. Most folder tests follow one path: fill a teacher's folder,
// snapshot its files, run the import or export, then compare the files with the snapshot. The
// snapshot has to be taken after the folder is prepared and before the call under test, or the
// comparison proves nothing. The Czech messages are compared in full in many places, so a changed
// wording in the program shows up here.
const PicturePlace kCentre0{Slot::Centre, 0};
const PicturePlace kRight0{Slot::Right, 0};
const PicturePlace kRight12{Slot::Right, 12};

// Changing a zip's headers where libzip would never write them so: the
// n-th local header (signature PK\3\4) and central one (PK\1\2).
qsizetype Header(const QByteArray& zip, const char* signature, int n)
{
    // Starting at -1 makes the first search begin at 0, and each later one begins a byte past the
    // last hit: n = 1 takes two rounds and gives the second header. The header asked for must
    // exist, since a miss gives -1 and the next round would search from the start again.
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i)
        at = zip.indexOf(QByteArray(signature, 4), at + 1);
    return at;
}

void Put32(QByteArray& zip, qsizetype at, quint32 value)
{
    // Zip headers keep their numbers in little-endian order whatever the machine's own is. The
    // non-const data() detaches the array first, so copies sharing its bytes stay as they were;
    // the four bytes from at on must lie within it.
    qToLittleEndian(value, zip.data() + at);
}

struct Patch {
    // Offsets in the local and the central header.
    int local;
    // The central header has a two-byte field near its start that the local one lacks, so the same
    // field lies two bytes further on: 22 in the local header, 24 in the central one.
    int central;
};
const Patch kUncompressedSize{22, 24};

void PatchEntry(QByteArray& zip, int entry, Patch field, quint32 value)
{
    // Zip states an entry's sizes in both headers. Both get the same value, so that the case tests
    // the size itself and not a disagreement between the two.
    Put32(zip, Header(zip, "PK\3\4", entry) + field.local, value);
    Put32(zip, Header(zip, "PK\1\2", entry) + field.central, value);
}

void MarkEncrypted(QByteArray& zip, int entry)
{
    // Bit 0 of the flags says that an entry is encrypted; the flags are at 6 in the local header
    // and at 8 in the central one. Or-ing keeps the other flags, and the entry's data stays as it
    // was.
    zip[Header(zip, "PK\3\4", entry) + 6] = char(zip[Header(zip, "PK\3\4", entry) + 6] | 1);
    zip[Header(zip, "PK\1\2", entry) + 8] = char(zip[Header(zip, "PK\1\2", entry) + 8] | 1);
}

// Made on Unix, as a link (S_IFLNK in the high half of the external attributes).
void MarkLink(QByteArray& zip, int entry)
{
    // Only the central header holds the external attributes, so the local one needs no change.
    const qsizetype central = Header(zip, "PK\1\2", entry);
    // The high byte of the "version made by" field names the system, and 3 is Unix. It gives the
    // high half of the attributes its meaning as a Unix file mode.
    zip[central + 5] = 3;
    Put32(zip, central + 38, 0120777u << 16);
}

class PhotoSetTest : public TeacherFolderTest {
public:
    // Gives the path without making a file. The default is the name WriteSet uses as well, with a
    // space, a second dot and an accented letter, so the tests also cover such paths.
    QString SetPath(const QString& name = QStringLiteral("třída 5.A.zelanor")) const
    {
        return root_.filePath(QStringLiteral("fotky/") + name);
    }

    // Makes the archive through a file and hands back its bytes, which the tests can then patch
    // before WriteSet stores them as a set.
    QByteArray Zip(const std::vector<SetArchiveFile>& files) const
    {
        const QString path = root_.filePath(QStringLiteral("made.zip"));
        // Each archive goes through the same made.zip, so the one from the call before is removed
        // first.
        QFile::remove(path);
        // EXPECT and not ASSERT: a fatal check returns without a value, which a function returning
        // QByteArray cannot do.
        EXPECT_EQ(WriteSetArchive(path, files), QString());
        return ReadBytes(path);
    }

    QString WriteSet(const QByteArray& bytes) const { return Source(QStringLiteral("třída 5.A.zelanor"), bytes); }

    // Own photographs in three places, a demo drawing in the others.
    void FillFolder() const
    {
        // A fatal failure here ends only this helper; the test that called it goes on.
        ASSERT_TRUE(PrepareTeacherFolder(folder()).isEmpty());
        Place(kCentre0, OwnPhoto(1));
        Place(kRight0, OwnPhoto(2, 240, 320));
        Place(kRight12, OwnPhoto(3));
    }

    // Keys are paths relative to the folder, such as obr/0/0.jpg, so maps taken from two different
    // folders can be compared directly.
    QMap<QString, QByteArray> PlaceFiles(const QString& in) const
    {
        QMap<QString, QByteArray> files;
        for (const PicturePlace& place : PicturePlaces)
            files.insert(QString::fromStdString(PicturePath(place)), ReadBytes(PlacePath(in, place)));
        return files;
    }

    // Takes the folder as an argument, since the export test works with a second one besides
    // folder().
    static QString PlacePath(const QString& in, PicturePlace place)
    {
        return in + u'/' + QString::fromStdString(PicturePath(place));
    }
};

TEST(SetEntryNames, ThePlacesNamesBelowTheRootAreTaken)
{
    struct Case {
        const char* name;
        SetEntryName::Kind kind;
    };
    // The folder's number is the slot and the file's number the picture in it. A well-formed name
    // can still have no place: 12 exists in obr/2 but not in obr/0, and 03 is not taken for 3.
    // Letter case is free in the extension but not in obr.
    const Case cases[] = {
        {"obr/0/0.jpg", SetEntryName::Place},
        {"obr/2/17.jpg", SetEntryName::Place},
        {"obr/3/8.JPG", SetEntryName::Place},
        {"obr/3/8.Jpg", SetEntryName::Place},
        {"obr/3/8.jpeg", SetEntryName::Place},
        {"obr/0/12.jpg", SetEntryName::UnknownPlace},
        {"obr/1/0.jpg", SetEntryName::UnknownPlace},
        {"obr/0/03.jpg", SetEntryName::UnknownPlace},
        {"obr/0/0 (2).jpg", SetEntryName::NotPlaceName},
        {"obr/0/IMG_1234.HEIC", SetEntryName::NotPlaceName},
        {"obr/0/5.png", SetEntryName::NotPlaceName},
        {"obr/0/x/5.jpg", SetEntryName::NotPlaceName},
        {"seznam.txt", SetEntryName::OutsideObr},
        {"fotky/jetel.jpg", SetEntryName::OutsideObr},
        {"OBR/0/0.jpg", SetEntryName::OutsideObr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifySetEntry(c.name).kind, c.kind) << c.name;
    // The kind alone would not show a mixed-up slot or number, so the place read from the name is
    // checked too, once with an upper-case extension.
    EXPECT_EQ(ClassifySetEntry("obr/2/17.jpg").place, (PicturePlace{Slot::Right, 17}));
    EXPECT_EQ(ClassifySetEntry("obr/3/8.JPG").place, (PicturePlace{Slot::LowerLeft, 8}));

    // Two dots count as climbing out only as a whole part of the path, so a..b/c.jpg below is
    // accepted. A drive letter is refused even without a slash after it, and so is an empty name.
    for (const char* unsafe : {"obr/../obr/0/0.jpg", "../obr/0/0.jpg", "/obr/0/0.jpg", "C:/obr/0/0.jpg",
                               "c:obr/0/0.jpg", "obr\\0\\0.jpg", ""})
        EXPECT_TRUE(IsUnsafeSetEntry(unsafe)) << unsafe;
    for (const char* safe : {"obr/0/0.jpg", "Zelanor/obr/0/0.jpg", "a..b/c.jpg", "seznam.txt"})
        EXPECT_FALSE(IsUnsafeSetEntry(safe)) << safe;

    // Folder entries, ending in a slash, are passed over along with the packers' files. The names
    // in the next list come close to these but belong to the set: MACOSX without its underscores,
    // DS_Store without its dot.
    for (const char* packers : {"obr/0/", "Zelanor/", "__MACOSX/Zelanor/obr/0/._0.jpg", "Zelanor/.DS_Store",
                                "obr/0/._0.jpg", "obr/0/Thumbs.db", "Zelanor/THUMBS.DB", "obr/desktop.ini"})
        EXPECT_TRUE(IsPassedOverSetEntry(packers)) << packers;
    for (const char* own : {"obr/0/0.jpg", "seznam.txt", "MACOSX/0.jpg", "obr/0/DS_Store.jpg"})
        EXPECT_FALSE(IsPassedOverSetEntry(own)) << own;

    // An empty string and no value differ: the first means that obr lies at the top of the
    // archive, the second that the name shows no root. One folder above obr is accepted, two are
    // not, and a file directly in obr is not enough to tell.
    EXPECT_EQ(SetRootOf("obr/0/0.jpg"), std::string());
    EXPECT_EQ(SetRootOf("Zelanor/obr/2/5.jpg"), std::string("Zelanor/"));
    EXPECT_EQ(SetRootOf("obr/seznam.txt"), std::nullopt);
    EXPECT_EQ(SetRootOf("fotky/jetel.jpg"), std::nullopt);
    EXPECT_EQ(SetRootOf("a/b/obr/0/0.jpg"), std::nullopt);
}

TEST(SetEntryNames, PhotographsAreToldByNameOrFirstBytes)
{
    // The last extension decides, in any letter case: notes.jpg.txt is a text, and a bare jpg
    // without a dot has no extension.
    for (const char* name : {"a.jpg", "b.JPEG", "IMG_1234.HEIC", "web.avif", "scan.tif", "x/y.png", "RAW.CR2"})
        EXPECT_TRUE(LooksLikePhotoName(name)) << name;
    for (const char* name : {"seznam.txt", "jpg", "notes.jpg.txt", "obr/0/", "film.mp4"})
        EXPECT_FALSE(LooksLikePhotoName(name)) << name;
    using namespace std::string_view_literals;
    // The sv suffix keeps each literal's full length; as plain C strings those that begin with a
    // zero byte would be empty. The literals are split before ftyp because a hex escape takes in
    // all the hex digits that follow it, and f is one.
    for (const std::string_view bytes : {"\xFF\xD8\xFF\xE0"sv, "\x89PNG\r\n"sv, "GIF89a"sv, "RIFF\0\0\0\0WEBPVP8 "sv,
                                         "II*\0"sv, "MM\0*"sv, "\0\0\0\x18" "ftypheic"sv, "\0\0\0\x1C" "ftypavif"sv})
        EXPECT_TRUE(LooksLikePhotoBytes(bytes)) << bytes;
    // Near misses: the first two bytes of a JPEG without the third, and the RIFF and ftyp
    // containers holding sound or video instead of a picture.
    for (const std::string_view bytes : {""sv, "Jetel luční"sv, "\xFF\xD8"sv, "\0\0\0\x18" "ftypisom"sv, "RIFF\0\0\0\0WAVE"sv})
        EXPECT_FALSE(LooksLikePhotoBytes(bytes)) << bytes;
}

TEST_F(PhotoSetTest, ExportThenImportIsLosslessAndLeavesOutTheDrawings)
{
    FillFolder();
    int count = 0;
    ASSERT_EQ(ExportSet(folder(), SetPath(), &count), QString());
    // The three photographs FillFolder placed; the drawings in the other places are not counted.
    EXPECT_EQ(count, 3);

    // Another computer's folder, with only the drawings.
    const QString other = root_.filePath(QStringLiteral("jinde/Zelanor"));
    ASSERT_TRUE(PrepareTeacherFolder(other).isEmpty());
    // Taken before the import, as these drawings are what must remain wherever the set brings
    // nothing.
    const QMap<QString, QByteArray> drawings = PlaceFiles(other);
    ASSERT_EQ(ImportSetFile(SetPath(), other), QString());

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
    // Searching the archive's raw bytes finds the line because the list is stored without
    // compression.
    EXPECT_TRUE(ReadBytes(SetPath()).contains("obr/2/12.jpg\t(jetel prostřední), pravý obrázek\n"));
}

TEST_F(PhotoSetTest, ImportKeepsTheReplacedPhotosAndUndoPutsEverythingBack)
{
    FillFolder();
    // One entry for a place with an own photograph, one for a place with a drawing, and one with
    // the very bytes its place already holds.
    const QByteArray set = Zip({{"obr/0/0.jpg", OwnPhoto(21), false},
                                {"obr/0/5.jpg", OwnPhoto(22), false},
                                {"obr/2/12.jpg", ReadBytes(PlacePath(folder(), kRight12)), false}});
    // One place loses its file before the snapshot, so the import and its undoing are tried on a
    // folder that is not whole.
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
    // The photograph that stood in the place before the import has to be kept byte for byte.
    EXPECT_EQ(ReadBytes(NewestReplaced(folder(), kCentre0)), before["obr/0/0.jpg"]);
    EXPECT_TRUE(HasImportToUndo(folder()));

    ASSERT_EQ(UndoImport(folder()), QString());
    EXPECT_EQ(PlaceFiles(folder()), before);
    // Undoing uses up the import: there is nothing left to undo a second time.
    EXPECT_FALSE(HasImportToUndo(folder()));
    // The set's photograph is kept in its turn.
    EXPECT_EQ(ReadBytes(NewestReplaced(folder(), kCentre0)), OwnPhoto(21));
}

// Sets zipped by hand: Finder's "Compress" and Explorer's "Send to" on the
// teacher's folder, a camera's upper-case names. What goes in goes in; every
// other picture is named with why, and the packers' own files are not.
TEST_F(PhotoSetTest, SetsAsZipToolsMakeThemGoInAndNameWhatIsLeftOut)
{
    const QByteArray a = OwnPhoto(41), b = OwnPhoto(42), c = OwnPhoto(43);
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end.
    const QByteArray appleDouble = QByteArray("\0\5\26\7", 4) + QByteArray(60, '\0');
    struct Case {
        const char* name;
        std::vector<SetArchiveFile> files;
        std::vector<std::pair<PicturePlace, QByteArray>> placed;
        std::vector<SetLeftOut> leftOut;
    };
    // The file ._5.jpg holds a real photograph and is still not reported, so packers' files are
    // passed over whatever is in them. The entry louka has no extension, so only its bytes can
    // show it is a picture; the text beside it goes unmentioned.
    const Case cases[] = {
        {"Finder's Compress",
         {{"Zelanor/", "", false},
          {"Zelanor/obr/", "", false},
          {"Zelanor/obr/0/0.jpg", a, false},
          {"Zelanor/obr/2/5.jpg", b, false},
          {"Zelanor/.DS_Store", "\0\0\0\1Bud1", false},
          {"__MACOSX/Zelanor/obr/0/._0.jpg", appleDouble, false},
          {"__MACOSX/Zelanor/obr/2/._5.jpg", a, false}},
         {{kCentre0, a}, {{Slot::Right, 5}, b}},
         {}},
        {"Explorer's Send to, a camera's names",
         {{"Zelanor/obr/0/0.jpg", a, false},
          {"Zelanor/obr/3/8.JPG", b, false},
          {"Zelanor/obr/2/12.jpeg", c, false},
          {"Zelanor/obr/0/Thumbs.db", "thumbs", false},
          {"Zelanor/desktop.ini", "[.ShellClassInfo]", false},
          {"Zelanor/seznam.txt", "seznam", false}},
         {{kCentre0, a}, {{Slot::LowerLeft, 8}, b}, {kRight12, c}},
         {}},
        {"pictures beside the places",
         {{"obr/0/0.jpg", a, false},
          {"fotky/jetel.jpg", b, false},
          {"obr/0/0 (2).jpg", c, false},
          {"obr/0/IMG_1234.HEIC", "\0\0\0\x18" "ftypheic", false},
          {"obr/7/1.jpg", b, false},
          {"obr/0/12.jpg", b, false},
          {"louka", c, true},
          {"poznámky.txt", "Jetel luční, louka u lesa", true}},
         {{kCentre0, a}},
         {{"fotky/jetel.jpg", "leží mimo složku obr"},
          {"obr/0/0 (2).jpg", "jméno neodpovídá žádnému místu kvízu (místa se jmenují jako obr/0/1.jpg)"},
          {"obr/0/IMG_1234.HEIC", "jméno neodpovídá žádnému místu kvízu (místa se jmenují jako obr/0/1.jpg)"},
          {"obr/7/1.jpg", "kvíz takový obrázek nemá"},
          {"obr/0/12.jpg", "kvíz takový obrázek nemá"},
          {"louka", "leží mimo složku obr"}}},
        {"a picture beside the root folder",
         {{"Zelanor/obr/0/0.jpg", a, false}, {"jetel.jpg", b, false}},
         {{kCentre0, a}},
         {{"jetel.jpg", "leží mimo složku obr"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Imports leave photographs behind, so each case starts from a newly filled folder.
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        FillFolder();
        QMap<QString, QByteArray> expected = PlaceFiles(folder());
        // The key is the place's own name, so a photograph packed as obr/3/8.JPG is expected under
        // obr/3/8.jpg, with its bytes unchanged.
        for (const auto& [place, bytes] : c.placed)
            expected[QString::fromStdString(PicturePath(place))] = bytes;
        std::vector<SetLeftOut> leftOut;
        EXPECT_EQ(ImportSetFile(WriteSet(Zip(c.files)), folder(), &leftOut), QString());
        EXPECT_EQ(PlaceFiles(folder()), expected);
        // Comparing the vectors checks the reasons and also the order, which here is that of the
        // entries in the archive.
        EXPECT_EQ(leftOut, c.leftOut);
    }
}

// Exported sets open in every zip tool: stored photographs, plain names, no zip64.
TEST_F(PhotoSetTest, ExportedSetsArePlainZipArchives)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (unzip.isEmpty() || python.isEmpty())
        GTEST_SKIP() << "unzip and python3 are not on this system";
    FillFolder();
    ASSERT_EQ(ExportSet(folder(), SetPath()), QString());
    // The arguments go to the program as a list, without a shell, so the space in the set's name
    // needs no quoting. Each run may take up to 30 seconds.
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    EXPECT_TRUE(run(unzip, {QStringLiteral("-t"), SetPath()}).contains(QStringLiteral("No errors detected")));
    // A failed assert ends Python with a non-zero exit code, which run reports along with the
    // error text. The doubled backslashes reach Python as single ones: the two bytes are the zip64
    // field's number, 1, in little-endian order.
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1]) as z:\n"
        "    assert z.testzip() is None\n"
        "    for i in z.infolist():\n"
        "        assert i.filename.isascii(), i.filename\n"
        "        assert i.compress_type == zipfile.ZIP_STORED, i.filename\n"
        "        assert b'\\x01\\x00' not in i.extra[:2], 'zip64 ' + i.filename\n"
        "        print(i.filename)\n");
    // The names come in the archive's order: photographs by slot and number, then the list.
    EXPECT_EQ(run(python, {QStringLiteral("-c"), script, SetPath()}),
              QStringLiteral("obr/0/0.jpg\nobr/2/0.jpg\nobr/2/12.jpg\nseznam.txt\n"));
}

TEST_F(PhotoSetTest, ExportWithoutOwnPhotosSaysSo)
{
    ASSERT_TRUE(PrepareTeacherFolder(folder()).isEmpty());
    EXPECT_EQ(ExportSet(folder(), SetPath()),
              QStringLiteral("Ve složce „%1“ nejsou žádné vlastní fotografie, sada by byla prázdná.")
                  .arg(QDir::toNativeSeparators(folder())));
    // A refused export must not leave an empty set behind.
    EXPECT_FALSE(QFileInfo::exists(SetPath()));
}

TEST_F(PhotoSetTest, BadSetsAreRefusedAndChangeNothing)
{
    const QByteArray photo = OwnPhoto(5);
    // Returns a function that builds the archive when its case runs, not while the table is set
    // up. It holds its own copies of the files and the patch, since the arguments are gone by
    // then.
    const auto zip = [this](std::vector<SetArchiveFile> files, std::function<void(QByteArray&)> patch = {}) {
        return [this, files, patch] {
            QByteArray bytes = Zip(files);
            // Cases without a patch leave an empty std::function here, and calling one would
            // throw.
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
    // Distinct names, so that it is the number of entries, 3000 against the 256 allowed, that gets
    // the set refused.
    for (int n = 0; n < 3000; ++n)
        many.push_back({"poznámka " + std::to_string(n) + ".txt", "x", true});
    // A valid photograph to put beside a bad entry: the set has to be refused whole, without
    // taking in the good part.
    const SetArchiveFile good{"obr/0/1.jpg", photo, false};
    // MarkLink and PatchEntry count entries from 0, so MarkLink(z, 1) changes the second. For the
    // same place twice, a name is overwritten with one of equal length, which keeps the archive's
    // offsets valid. One entry states 1000 bytes but unpacks to 4 << 20, that is 4194304.
    const Case cases[] = {
        {"no zip", [] { return QByteArray("Jetel luční, louka u lesa\n"); },
         "Soubor „%1“ není sada fotografií: sada je archiv zip se složkou obr."},
        {"empty zip", [] { return QByteArray("PK\5\6", 4) + QByteArray(18, '\0'); }, "Sada „%1“ je prázdná."},
        {"no places", zip({{"seznam.txt", "seznam", true}}),
         "Sada „%1“ neobsahuje žádnou fotografii kvízu (soubory jako obr/0/1.jpg)."},
        {"no places, only pictures elsewhere",
         zip({{"fotky/louka/0.jpg", photo, false}, {"obr/0/Jetel.jpg", photo, false}, {"seznam.txt", "seznam", true}}),
         "Sada „%1“ neobsahuje žádnou fotografii kvízu (soubory jako obr/0/1.jpg). Obrázky, které v ní jsou, "
         "nepatří na žádné místo:\n• fotky/louka/0.jpg – leží mimo složku obr\n"
         "• obr/0/Jetel.jpg – jméno neodpovídá žádnému místu kvízu (místa se jmenují jako obr/0/1.jpg)\n"},
        {"two obr folders", zip({{"5.A/obr/0/0.jpg", photo, false}, {"5.B/obr/0/1.jpg", photo, false}}),
         "Sada „%1“ obsahuje dvě složky s obrázky, „5.A/obr“ a „5.B/obr“, a není jasné, kterou načíst. "
         "Zabalte do sady jen jednu složku obr."},
        {"obr at the top and in a folder", zip({good, {"Zelanor/obr/0/0.jpg", photo, false}}),
         "Sada „%1“ obsahuje dvě složky s obrázky, „obr“ a „Zelanor/obr“, a není jasné, kterou načíst. "
         "Zabalte do sady jen jednu složku obr."},
        {"a place under two spellings", zip({{"obr/3/8.jpg", photo, false}, {"obr/3/8.JPG", photo, false}}),
         "Sada „%1“ obsahuje fotografii pro jedno místo dvakrát: „obr/3/8.jpg“ a „obr/3/8.JPG“. "
         "Nechte v ní jen jednu z nich."},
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
        {"link among the packer's files", zip({good, {"__MACOSX/._x", "/etc/passwd", false}}, [](QByteArray& z) { MarkLink(z, 1); }),
         "Sada „%1“ obsahuje místo souboru „__MACOSX/._x“ odkaz; takovou sadu Zelanor nenačte."},
        {"same place twice",
         zip({good, {"obr/0/2.jpg", photo, false}},
             [](QByteArray& z) { z.replace(QByteArray("obr/0/2.jpg"), QByteArray("obr/0/1.jpg")); }),
         "Sada „%1“ obsahuje soubor „obr/0/1.jpg“ dvakrát."},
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
                 // Each entry claims 60 MB, below the 64 MB limit for one file, and nine of them
                 // make 540 MB, above the 512 MB limit for the set; eight would make just 480. The
                 // real contents are one letter each, so the claimed sizes alone must be enough
                 // for a refusal.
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
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        FillFolder();
        const QString set = WriteSet(c.set());
        const QMap<QString, QByteArray> before = FolderFiles();
        const QString expected = c.expected.arg(QDir::toNativeSeparators(set));
        // The message promises that nothing in the folder changed, and the comparison after it
        // holds the program to that.
        EXPECT_EQ(ImportSetFile(set, folder()), expected + QStringLiteral(" Ve složce s obrázky se nic nezměnilo."));
        EXPECT_EQ(FolderFiles(), before);
    }
}

TEST_F(PhotoSetTest, ImportFailingPartWayChangesNothing)
{
    using test_support::WriteFailure;
    const QByteArray set = Zip({{"obr/0/0.jpg", OwnPhoto(31, 640, 480), false},
                                {"obr/2/0.jpg", OwnPhoto(32, 640, 480), false},
                                {"obr/0/5.jpg", OwnPhoto(33, 640, 480), false}});
    for (const WriteFailure trick : test_support::WriteFailures) {
        SCOPED_TRACE(test_support::NameOf(trick));
        // A failure that cannot be brought about here is passed over, not counted as an error.
        if (!test_support::CanBringAbout(trick))
            continue;
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        FillFolder();
        const QString setFile = WriteSet(set);
        // The set is read and checked before anything is made to fail, so the error has to come
        // from the import's own writing.
        const CheckedSet checked = CheckSet(setFile);
        ASSERT_TRUE(checked.ok());
        // Qt's permissions have one hex digit each for owner, user, group and others: 7 is read,
        // write and execute, and 5 leaves out write.
        for (const QString& path : {root_.path(), folder(), folder() + "/obr", folder() + "/obr/0"})
            QFile::setPermissions(path, QFileDevice::Permissions(0x7777));
        // obr/0/0.jpg goes in before obr/2 refuses its photograph: it must go out again.
        QFile::setPermissions(folder() + "/obr/2", QFileDevice::Permissions(0x5555));
        // For a full disk obr/2 must be writable again, or the import would stop at the missing
        // permission and give the other message.
        if (trick == WriteFailure::FullDisk)
            QFile::setPermissions(folder() + "/obr/2", QFileDevice::Permissions(0x7777));
        const QMap<QString, QByteArray> before = FolderFiles();
        QString error;
        {
            // Half a photograph's size, so a photograph cannot be written whole. The inner braces
            // end the failing before the test sets permissions and reads the files again.
            const test_support::FailingWrites failing(trick, OwnPhoto(31, 640, 480).size() / 2);
            error = ImportSet(folder(), checked);
        }
        // Write permission comes back before the next round, whose removeRecursively could not
        // empty obr/2 without it.
        QFile::setPermissions(folder() + "/obr/2", QFileDevice::Permissions(0x7777));
        EXPECT_TRUE(error.contains(trick == WriteFailure::FullDisk ? "není dost místa" : "chybí oprávnění"))
            << error.toStdString();
        EXPECT_EQ(FolderFiles(), before);
        // Hidden entries are listed too, so a part-written file or a folder for replaced
        // photographs left beside obr would be noticed.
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
        // Half of one photograph, while the set holds three stored ones, so the export is bound to
        // run out of room. The limit ends with this block, and the later export can succeed.
        test_support::FileSizeLimit limit(OwnPhoto(1).size() / 2);
        EXPECT_TRUE(ExportSet(folder(), SetPath()).contains("není dost místa"));
    }
    EXPECT_EQ(ReadBytes(SetPath()), old);
    // No part-written file may stay beside the old set either.
    EXPECT_EQ(QDir(root_.filePath("fotky")).entryList(QDir::Files), QStringList{"třída 5.A.zelanor"});
    ASSERT_EQ(ExportSet(folder(), SetPath()), QString());
    EXPECT_TRUE(CheckSet(SetPath()).ok());
}

} // namespace
} // namespace zelanor::photos
