// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures drawn by tools/: the artwork compiled into the program and the
// demo pictures the build writes beside it. Both must decode with the
// program's own loader, at the sizes the windows are laid out for. The
// Windows icon must hold every size Windows asks for.

#include "picture/PictureLoader.h"
#include "quiz/Catalogue.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using zelanor::picture::LoadPictureFile;

// Checks picture files on disk, found under folders that the build passes in as macros. JPEGs go
// through LoadPictureFile, the program's loader, and are compared by natural size. The texture and
// the Windows icon are also read byte by byte, because their bit depth and directory layout are
// part of what is checked. The demo test walks every slot and species that has a picture and
// gathers, over all files, whether the sizes and encodings needed have turned up.
const QString Resources = QStringLiteral(ZELANOR_RESOURCES_DIR);
const QString Demo = QStringLiteral(ZELANOR_DEMO_DIR);
const QString WindowsIcon = QStringLiteral(ZELANOR_WINDOWS_ICON);

// Searches the whole file for the two marker bytes; a file that cannot be opened counts as not
// progressive.
bool IsProgressiveJpeg(const QString& path)
{
    QFile file(path);
    // A progressive JPEG's frame header is an SOF2 marker.
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(QByteArray("\xFF\xC2", 2));
}

struct EmbeddedCase {
    const char* file;
    QSize size;
};

TEST(Artwork, EmbeddedJpegsDecodeAtTheirLaidOutSizes)
{
    const EmbeddedCase cases[] = {
        {"background.jpg", {963, 584}},
        {"cover-portrait.jpg", {1488, 1984}},
    };
    for (const EmbeddedCase& c : cases) {
        SCOPED_TRACE(c.file);
        const auto loaded = LoadPictureFile(Resources + '/' + c.file, {});
        // Stops the test here, since the size below means nothing when loading has failed.
        ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
        EXPECT_EQ(loaded.picture.naturalSize, c.size);
    }
}

TEST(Artwork, TextureIsA24BitBitmapAndIconHasSixteenColours)
{
    QFile texture(Resources + "/cover-texture.bmp");
    ASSERT_TRUE(texture.open(QIODevice::ReadOnly));
    // The file header takes 14 bytes and the bit depth stands 14 bytes into the next header, at 28
    // and 29, so 30 bytes are just enough.
    const QByteArray header = texture.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24u) << "bits per pixel";
    EXPECT_EQ(QImage(Resources + "/cover-texture.bmp").size(), QSize(181, 269));

    const QImage icon(Resources + "/icon.png");
    EXPECT_EQ(icon.size(), QSize(32, 32));
    // Needed for the next check to mean anything: an image without a palette reports a colour
    // count of 0 and would pass it.
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_LE(icon.colorCount(), 16);
}

// The caller must make sure that two bytes can be read at `at`; nothing is checked here.
int LittleEndian16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

qsizetype LittleEndian32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

TEST(Artwork, WindowsIconHoldsEachSizeAsAPngWithTransparency)
{
    QFile file(WindowsIcon);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    ASSERT_GE(ico.size(), 6);
    EXPECT_EQ(LittleEndian16(ico, 0), 0) << "reserved";
    EXPECT_EQ(LittleEndian16(ico, 2), 1) << "type: icon";
    const int count = LittleEndian16(ico, 4);
    ASSERT_GE(ico.size(), 6 + 16 * count);

    QList<int> sizes;
    // The first picture starts right after the 6-byte header and the 16-byte entries: with six
    // sizes, at 6 + 96 = 102.
    qsizetype expectedOffset = 6 + 16 * count;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        // The side is kept in one byte, so 256 does not fit and is written as 0.
        const int side = static_cast<unsigned char>(ico[entry]) == 0 ? 256 : static_cast<unsigned char>(ico[entry]);
        SCOPED_TRACE(side);
        EXPECT_EQ(ico[entry + 1], ico[entry]) << "square";
        EXPECT_EQ(LittleEndian16(ico, entry + 6), 32) << "bits per pixel";
        const qsizetype size = LittleEndian32(ico, entry + 8);
        const qsizetype offset = LittleEndian32(ico, entry + 12);
        // The pictures follow the directory one after another, to the file's end.
        EXPECT_EQ(offset, expectedOffset);
        // Must hold before the data is cut out, as mid() would quietly return fewer bytes.
        ASSERT_LE(offset + size, ico.size());
        expectedOffset = offset + size;
        const QByteArray data = ico.mid(offset, size);
        EXPECT_TRUE(data.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage picture = QImage::fromData(data, "PNG");
        EXPECT_EQ(picture.size(), QSize(side, side));
        EXPECT_TRUE(picture.hasAlphaChannel());
        sizes.append(side);
    }
    // After the last entry this is the end of its data, so equality rules out stray bytes at the
    // end of the file.
    EXPECT_EQ(expectedOffset, ico.size());
    EXPECT_EQ(sizes, QList<int>({16, 24, 32, 48, 64, 256}));
}

TEST(DemoPictures, EveryCataloguePictureDecodesAndEveryScalingPathIsCovered)
{
    int files = 0;
    // Each flag needs just one matching file in the whole set, so they are gathered with |= and
    // checked after the loops.
    bool larger_than_screen = false;
    bool smaller_than_views = false;
    bool progressive = false;
    for (const zelanor::Slot slot : zelanor::SlotOrder) {
        for (int species = 0; species < zelanor::SpeciesCount; ++species) {
            if (!zelanor::HasPicture(slot, species)) {
                continue;
            }
            const QString path = Demo + '/' + QString::fromStdString(zelanor::PicturePath(slot, species));
            SCOPED_TRACE(path.toStdString());
            const auto loaded = LoadPictureFile(path, {});
            ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
            const QSize size = loaded.picture.naturalSize;
            // Both sides must exceed the screen; a picture that is only wider or only taller does
            // not count.
            larger_than_screen |= size.width() > 1920 && size.height() > 1080;
            smaller_than_views |= size.width() <= 315 && size.height() <= 323;
            progressive |= IsProgressiveJpeg(path);
            ++files;
        }
    }
    // Pins the number of pictures, so that the loops cannot pass by skipping them.
    EXPECT_EQ(files, 30);
    EXPECT_TRUE(larger_than_screen);
    EXPECT_TRUE(smaller_than_views);
    EXPECT_TRUE(progressive);
}

} // namespace
