// SPDX-License-Identifier: GPL-3.0-or-later

// The web page saved from a teacher's folder or a photo set: every place's
// picture in it, shrunk for phones, upright and without EXIF; a picture the
// quiz could not show, a folder that cannot be written and a full disk leave
// no page and keep an older one whole.

#include "sets/PhotoSet.h"
#include "folder/TeacherFolder.h"
#include "picture/PictureLoader.h"
#include "quiz/PicturePlaces.h"
#include "support/FailingWrites.h"
#include "support/FileTricks.h"
#include "tools/fixtures/JpegFixtures.h"
#include "webpage/PageWriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace zelanor;

namespace {

// Photographs are put into a teacher's folder inside a temporary one, a page is made from that
// folder or from a set exported from it, and the result is checked by reading the pictures back
// out of the HTML. Making a page and saving it are separate steps: the first gives the HTML or an
// error, the second takes that result and returns an error text. The tests of failures first lay
// down an older page at the target path and afterwards expect its bytes unchanged. These two
// places stand for a photograph that must shrink and one that must not.
const PicturePlace kFirst{Slot::Centre, 0};
const PicturePlace kLowerLeft8{Slot::LowerLeft, 8};

// Holds the temporary folder of one test. The teacher's folder inside it does not exist until Put
// or the test itself creates it, and the page is saved beside that folder, not in it.
class PageWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Folder() const { return dir_.filePath(QStringLiteral("Zelanor")); }
    QString PagePath() const { return dir_.filePath(QStringLiteral("kvíz.html")); }

    // Makes the folders above the place's file as needed and writes the bytes as they are, so a
    // test can also put something that is no JPEG. A failed ASSERT leaves only this function: the
    // test is marked failed but goes on.
    void Put(PicturePlace place, const QByteArray& bytes) const
    {
        const QString path = photos::PlaceFile(Folder(), place);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(fixtures::WriteFile(path, bytes));
    }

    QTemporaryDir dir_;
};

// The page's pictures by place, as JPEG files.
std::map<std::string, QByteArray> PicturesOf(const QByteArray& html)
{
    std::map<std::string, QByteArray> pictures;
    // Matches the img element exactly as the page writes it, attribute order included, so a
    // picture written in another form is missing from the map. A path that comes twice is kept
    // once, which makes the map's size a count of different places.
    static const QRegularExpression entry(
        QStringLiteral("<img data-path=\"([^\"]+)\" alt=\"\" src=\"data:image/jpeg;base64,([^\"]+)\">"));
    for (const QRegularExpressionMatch& match : entry.globalMatch(QString::fromLatin1(html)))
        pictures[match.captured(1).toStdString()] = QByteArray::fromBase64(match.captured(2).toLatin1());
    return pictures;
}

QSize SizeOf(const QByteArray& jpeg)
{
    const picture::LoadResult loaded = picture::DecodeJpeg(jpeg, {QSize(), {picture::Scaling::Proportional, false}});
    return loaded.picture.pixels.size();
}

// A picture's size on the page: within 1280 x 1280, never enlarged.
QSize Shrunk(QSize size)
{
    // The longer side becomes the edge and the other is scaled with it, multiplied before the
    // division and rounded down: 1200 x 1600 gives 1200 * 1280 / 1600 = 960, so 960 x 1280. A
    // square takes the first form and becomes edge x edge.
    const int edge = web::kPagePictureEdge;
    if (size.width() <= edge && size.height() <= edge)
        return size;
    return size.width() >= size.height() ? QSize(edge, size.height() * edge / size.width())
                                         : QSize(size.width() * edge / size.height(), edge);
}

bool HasExif(const QByteArray& jpeg)
{
    // The length is given because the signature ends in two zero bytes, at which a plain string
    // literal would be cut off.
    return jpeg.contains(QByteArray("Exif\0\0", 6));
}

} // namespace

TEST_F(PageWriterTest, EveryPlaceIsInThePageShrunkUprightAndWithoutExif)
{
    // A phone's 12 MP photograph taken on its side, and a place left empty.
    Put(kFirst, fixtures::WithExifOrientation(fixtures::WritePhotoLikeJpeg(4000, 3000, false, 1), 6));
    Put(kLowerLeft8, fixtures::WritePhotoLikeJpeg(640, 480, true, 2));
    const web::MadePage page = web::MakePageOfFolder(Folder());
    ASSERT_TRUE(page.ok()) << page.error.toStdString();
    const std::map<std::string, QByteArray> pictures = PicturesOf(page.html);
    // Checked before the loop, as at() throws for a path that is not in the map.
    ASSERT_EQ(pictures.size(), std::size_t(PicturePlaceCount));
    for (const PicturePlace& place : PicturePlaces) {
        SCOPED_TRACE(PicturePath(place));
        const QByteArray& jpeg = pictures.at(PicturePath(place));
        EXPECT_FALSE(HasExif(jpeg));
        const QSize size = SizeOf(jpeg);
        EXPECT_LE(std::max(size.width(), size.height()), web::kPagePictureEdge);
        // Stored as 4000 x 3000 with orientation 6, the photograph stands upright as 3000 x 4000,
        // and 3000 * 1280 / 4000 = 960. A page that ignored the orientation would give 1280 x 960.
        if (place == kFirst)
            EXPECT_EQ(size, QSize(960, 1280));
        else if (place == kLowerLeft8)
            EXPECT_EQ(size, QSize(640, 480)) << "a small photograph is not enlarged";
        else
            EXPECT_EQ(size, Shrunk(SizeOf(photos::DemoPicture(place)))) << "the demo drawing where there is no photo";
    }
    // The marker must be gone, replaced by the pictures.
    EXPECT_EQ(page.html.count("<!--ZELANOR-PICTURES-->"), 0);
    EXPECT_TRUE(page.html.startsWith("<!DOCTYPE html>"));
}

TEST_F(PageWriterTest, APhotoSetsPhotographsGoWhereTheSetPutsThem)
{
    Put(kFirst, fixtures::WritePhotoLikeJpeg(800, 600, false, 3));
    const QString set = dir_.filePath(QStringLiteral("třída.zelanor"));
    // ExportSet returns an empty text when it succeeds.
    ASSERT_EQ(photos::ExportSet(Folder(), set), QString());
    const web::MadePage page = web::MakePage(set);
    ASSERT_TRUE(page.ok()) << page.error.toStdString();
    const std::map<std::string, QByteArray> pictures = PicturesOf(page.html);
    ASSERT_EQ(pictures.size(), std::size_t(PicturePlaceCount));
    EXPECT_EQ(SizeOf(pictures.at("obr/0/0.jpg")), QSize(800, 600));
    EXPECT_EQ(SizeOf(pictures.at("obr/2/0.jpg")), Shrunk(SizeOf(photos::DemoPicture({Slot::Right, 0}))));

    // One name looks like a set and the other like a folder; neither exists, and the error must
    // name the one asked for.
    for (const char* missing : {"jiná.zelanor", "jiná složka"}) {
        const web::MadePage none = web::MakePage(dir_.filePath(QString::fromUtf8(missing)));
        EXPECT_FALSE(none.ok()) << missing;
        EXPECT_TRUE(none.error.contains(QString::fromUtf8(missing))) << none.error.toStdString();
    }
}

TEST_F(PageWriterTest, APictureTheQuizCouldNotShowNamesItsFileAndWritesNothing)
{
    const QByteArray older = "an older page";
    ASSERT_TRUE(fixtures::WriteFile(PagePath(), older));
    struct Case { const char* name; QByteArray bytes; };
    const Case cases[] = {
        {"not a JPEG", "GIF89a not a photograph"},
        {"empty", ""},
        {"cut short in its header", fixtures::WritePhotoLikeJpeg(640, 480, false, 4).left(300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round overwrites the same place, so the folder holds one bad picture at a time.
        Put(kLowerLeft8, c.bytes);
        // The failed page goes straight into SavePage, which has to hand its error on and leave
        // the target alone.
        const QString error = web::SavePage(web::MakePageOfFolder(Folder()), PagePath());
        // The message shows the path with the platform's own separators, so the expected path is
        // converted too.
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(photos::PlaceFile(Folder(), kLowerLeft8))))
            << error.toStdString();
        QFile page(PagePath());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_EQ(page.readAll(), older);
    }
}

TEST_F(PageWriterTest, APageThatCannotBeWrittenKeepsTheOlderOneWhole)
{
    using test_support::WriteFailure;
    // An empty folder is enough here: every place then gets its demo drawing.
    ASSERT_TRUE(QDir().mkpath(Folder()));
    const web::MadePage page = web::MakePageOfFolder(Folder());
    ASSERT_TRUE(page.ok());
    for (const WriteFailure trick : test_support::WriteFailures) {
        SCOPED_TRACE(test_support::NameOf(trick));
        // A failure that cannot be brought about where the test runs is passed over, not counted
        // as an error.
        if (!test_support::CanBringAbout(trick))
            continue;
        const QByteArray older = "an older page";
        ASSERT_TRUE(fixtures::WriteFile(PagePath(), older));
        // Without write permission on the folder no new file can be created in it. For the full
        // disk the folder stays writable, so that lack of space is the only cause of failure. The
        // older page is written before this, while that is still possible.
        QFile::setPermissions(dir_.path(), QFileDevice::Permissions(trick == WriteFailure::FullDisk ? 0x7777 : 0x5555));
        QString error;
        {
            // Lives only in this block, so writing works again before the results are read and the
            // next round begins.
            const test_support::FailingWrites failing(trick, page.html.size() / 2);
            error = web::SavePage(page, PagePath());
        }
        // Given back before any check that could leave the test, so that the temporary folder can
        // be removed and the next round can write.
        QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777));
        EXPECT_FALSE(error.isEmpty());
        QFile written(PagePath());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), older);
        // Hidden files are listed too, so a half-written temporary file left behind would show;
        // the teacher's folder is a directory and does not count.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kvíz.html")});
        EXPECT_TRUE(error.contains(trick == WriteFailure::FullDisk ? "není dost místa" : "chybí oprávnění"))
            << error.toStdString();
    }
}

TEST(PageSize, IsWrittenAsTheTeacherReadsIt)
{
    // A megabyte is 1,000,000 bytes here, as 7,912,345 / 1,048,576 would read 7,5. The decimal
    // sign is a comma, and a zero after it is kept.
    EXPECT_EQ(web::PageSizeText(7'912'345), QStringLiteral("7,9 MB"));
    EXPECT_EQ(web::PageSizeText(18'000'001), QStringLiteral("18,0 MB"));
}
