// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/PhotoChecks.h"
#include "folder/PhotoWriter.h"
#include "folder/ReplacedPhotos.h"
#include "folder/TeacherFolderFixture.h"
#include "intake/JpegColours.h"
#include "picture/ExifOrientation.h"
#include "picture/JpegDecoder.h"
#include "support/FileTricks.h"
#include "tools/fixtures/CmykProfile.h"
#include "tools/fixtures/IccProfiles.h"
#include "tools/fixtures/PictureFiles.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>


namespace zelanor::photos {
namespace {

using picture::ExifOrientation;
using picture::kBlue;
using picture::kGreen;
using picture::kRed;
using picture::kWhite;
using picture::Near;

using PhotoWriterTest = TeacherFolderTest;

// Puts pictures into a place of a temporary teacher's folder, by file or as a pasted image, then
// reads the place's file back and checks its bytes, size, orientation and colours. The helpers at
// the head of each group build the input: turned, wide, profiled, damaged or oversized pictures.
// Most tests run a table of cases through one loop, and a failed ASSERT ends the whole test, not
// just its case. The later tests follow what becomes of the picture that was replaced, and compare
// the encoder's output with a file written in one piece.
QSize WrittenSize(const QByteArray& jpeg)
{
    // This is the size before any orientation is applied. It equals the shown size only for files
    // stored upright.
    return picture::ReadJpegHeader({nullptr, jpeg}).storedSize;
}

// The orientation whose turn undoes `orientation`'s.
ExifOrientation Undoing(ExifOrientation orientation)
{
    // Only the two quarter turns need exchanging. The half turn, the mirrorings and the upright
    // case each undo themselves, so they come back unchanged.
    switch (orientation) {
    case ExifOrientation::Rotated90: return ExifOrientation::Rotated270;
    case ExifOrientation::Rotated270: return ExifOrientation::Rotated90;
    default: return orientation;
    }
}

// A photograph whose upright view is picture::Quarters at `upright` size,
// stored turned as a camera held `orientation` would store it.
QByteArray TurnedQuarters(QSize upright, int orientation)
{
    // Built upright first, so that the expected corners are the same for every orientation.
    QImage view(upright, QImage::Format_RGB32);
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x)
            view.setPixel(x, y, picture::Quarters(x, y, upright.width(), upright.height()));
    // Applying the inverse turn here means that a reader obeying the tag gets the view back. For
    // orientation 6 a 64 × 48 view is stored as 48 × 64.
    const QImage stored = picture::ApplyOrientation(view, Undoing(ExifOrientation(orientation)));
    fixtures::JpegRecipe recipe;
    // Taken from the turned image: a quarter turn swaps the two sides, and the pixel callback
    // below would otherwise read outside it.
    recipe.width = stored.width();
    recipe.height = stored.height();
    recipe.exifOrientation = orientation;
    return fixtures::WriteJpeg(recipe, [&](int x, int y) { return stored.pixel(x, y); });
}

QByteArray Gradient(int width, int height, int orientation = 0)
{
    fixtures::JpegRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.exifOrientation = orientation;
    // Masking with 255 keeps the channels in range on wide pictures: the ramp starts again every
    // 256 pixels, so x = 300 gives a red of 44.
    return fixtures::WriteJpeg(recipe, [](int x, int y) { return qRgb(x & 255, y & 255, 128); });
}

// Goes through all eight Exif values. The place's file must have its pixels really turned and its
// tag upright, or a viewer would turn it a second time.
TEST_F(PhotoWriterTest, TurnsEveryExifOrientationUpright)
{
    const QSize upright(64, 48);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString source = Source(QStringLiteral("turned.jpg"), TurnedQuarters(upright, orientation));
        const PutResult result = PutPhotoFile(folder(), kCentre3, source);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();

        const QByteArray written = ReadBytes(PlaceFile(folder(), kCentre3));
        EXPECT_EQ(picture::ReadJpegHeader({nullptr, written}).orientation, ExifOrientation::Upright);
        const QImage pixels = Decoded(written);
        // An ASSERT, since the pixel positions below exist only in a picture of this size.
        ASSERT_EQ(pixels.size(), upright);
        // Each point lies 4 pixels in from a corner (59 = 63 - 4, 43 = 47 - 4), well away from the
        // borders between the quarters, where JPEG blurs the colours. Four different corners tell
        // all eight orientations apart, mirrored ones included.
        EXPECT_TRUE(Near(pixels.pixel(4, 4), kRed));
        EXPECT_TRUE(Near(pixels.pixel(59, 4), kGreen));
        EXPECT_TRUE(Near(pixels.pixel(4, 43), kBlue));
        EXPECT_TRUE(Near(pixels.pixel(59, 43), kWhite));
    }
}

// A file goes in byte for byte when its long edge is at most 3840 and it needs no turning.
// Otherwise it is encoded anew, scaled down if too long.
TEST_F(PhotoWriterTest, ShrinksToTheLongEdgeLimitAndCopiesWhatFits)
{
    struct Case {
        const char* name;
        QSize stored;
        int orientation;
        QSize written;
        bool copied;
    };
    // The short edge is rounded down: 1000 × 3840 / 3841 is 999.7 and gives 999. The panorama's
    // becomes 1000 × 3840 / 20000 = 192. Sizes in the written column are upright, so 200 × 300
    // with orientation 6 comes out as 300 × 200. That turn alone rules out a copy, while
    // orientation 1 does not.
    const Case cases[] = {
        {"wide at the limit", {3840, 1000}, 0, {3840, 1000}, true},
        {"wide one over", {3841, 1000}, 0, {3840, 999}, false},
        {"tall one under", {1000, 3839}, 1, {1000, 3839}, true},
        {"tall one over", {1000, 3841}, 0, {999, 3840}, false},
        {"small", {300, 200}, 0, {300, 200}, true},
        {"small turned, never enlarged", {200, 300}, 6, {300, 200}, false},
        {"turned at the limit", {1000, 3840}, 8, {3840, 1000}, false},
        {"panorama 20000 wide", {20000, 1000}, 0, {3840, 192}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray photo = Gradient(c.stored.width(), c.stored.height(), c.orientation);
        const PutResult result = PutPhotoFile(folder(), kCentre3, Source(QStringLiteral("photo.jpg"), photo));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        const QByteArray written = ReadBytes(PlaceFile(folder(), kCentre3));
        EXPECT_EQ(WrittenSize(written), c.written);
        // Tested in both directions: a needless new encoding fails as well as a copy that should
        // have been shrunk or turned.
        EXPECT_EQ(written == photo, c.copied);
    }
}

// Four flat patches of 32 × 32 pixels, in the quarters of a 64 × 64 picture.
// Four patches, two above two, tall enough that the colours of the lower
// ones are turned in another band of rows than the upper ones'.
constexpr QSize kPatchesSize(64, 600);

QImage Patches(const std::array<QRgb, 4>& colours)
{
    QImage image(kPatchesSize, QImage::Format_RGB32);
    // The index is row × 2 + column. At (40, 350) the row is 350 / 300 = 1 and the column 40 / 32
    // = 1, which gives patch 3.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[std::size_t(y / (image.height() / 2) * 2 + x / 32)]);
    // Without a colour space of its own the image would be left unchanged by convertToColorSpace,
    // and the cases with a profile would store plain sRGB numbers.
    image.setColorSpace(QColorSpace::SRgb);
    return image;
}

// Near the top of the upper patches and the bottom of the lower ones.
QRgb PatchOf(const QImage& image, int patch)
{
    // Patch 3 is read at x = 32 + 16 = 48 and y = 600 - 16 = 584, in the middle of its width and
    // far from the border at row 300.
    return image.pixel(patch % 2 * 32 + 16, patch / 2 == 0 ? 16 : image.height() - 16);
}

// The patches are converted to a case's colour space, stored with the matching profile, and must
// come out of the place with their original sRGB values. A profile that is ignored or applied
// twice shifts them.
TEST_F(PhotoWriterTest, ColoursOfAnEmbeddedProfileComeOutInSrgb)
{
    // The three ways in: a JPEG file whose profile the recipe embeds, a PNG file that carries the
    // image's own colour space, and an image handed over without any file.
    enum class Road { JpegFile, PngFile, Pasted };
    struct Case {
        const char* name;
        QColorSpace space;    // of the stored pixels; not valid for pixels taken as sRGB
        QByteArray profile;   // embedded in the file
        fixtures::JpegColour colour = fixtures::JpegColour::Rgb;
        Road road = Road::JpegFile;
        bool copied = false;  // the file's own bytes go into the place
    };
    // As the teacher's screen shows them: a leaf's green, a crimson clover,
    // a medick's yellow and a vetch's violet; or four greys.
    const std::array<QRgb, 4> colours = {qRgb(0, 255, 0), qRgb(190, 30, 70), qRgb(230, 200, 40), qRgb(120, 90, 200)};
    // A grey JPEG has no hue to keep, so its cases compare four greys instead of the colours.
    const std::array<QRgb, 4> greys = {qRgb(40, 40, 40), qRgb(100, 100, 100), qRgb(160, 160, 160), qRgb(230, 230, 230)};
    const QColorSpace p3(QColorSpace::DisplayP3);
    const QColorSpace adobe(QColorSpace::AdobeRgb);
    const QColorSpace proPhoto(QColorSpace::ProPhotoRgb);
    // On the grey axis a linear grey profile is linear sRGB.
    const QColorSpace linearGrey(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Linear);
    using fixtures::JpegColour;
    // A case with an invalid space stores the sRGB values as they are, and its file is expected to
    // be copied, CMYK and YCCK without a profile included. The cases with a print profile convert
    // the patches to Adobe RGB before the fixture writes them as inks, and still expect the sRGB
    // colours back.
    const Case cases[] = {
        {"Display P3", p3, p3.iccProfile()},
        {"Adobe RGB", adobe, adobe.iccProfile()},
        {"ProPhoto RGB", proPhoto, proPhoto.iccProfile()},
        {"grey with a linear profile", linearGrey, fixtures::GreyIccProfile(1.0), JpegColour::Gray},
        {"sRGB profile", {}, QColorSpace(QColorSpace::SRgb).iccProfile(), JpegColour::Rgb, Road::JpegFile, true},
        {"no profile", {}, {}, JpegColour::Rgb, Road::JpegFile, true},
        {"grey without a profile", {}, {}, JpegColour::Gray, Road::JpegFile, true},
        {"CMYK without a profile", {}, {}, JpegColour::Cmyk, Road::JpegFile, true},
        {"CMYK with a print profile", adobe, fixtures::CmykIccProfile(), JpegColour::Cmyk},
        {"YCCK with a print profile", adobe, fixtures::CmykIccProfile(), JpegColour::Ycck},
        {"YCCK without a profile", {}, {}, JpegColour::Ycck, Road::JpegFile, true},
        {"PNG in Adobe RGB", adobe, {}, JpegColour::Rgb, Road::PngFile},
        {"pasted in Display P3", p3, {}, JpegColour::Rgb, Road::Pasted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<QRgb, 4>& shown = c.colour == JpegColour::Gray ? greys : colours;
        QImage stored = Patches(shown);
        if (c.space.isValid())
            stored.convertToColorSpace(c.space);
        PutResult result;
        // Stays empty for a pasted image. The comparison with the written file then says "not
        // copied", as that case expects.
        QByteArray sourceBytes;
        switch (c.road) {
        case Road::JpegFile: {
            fixtures::JpegRecipe recipe;
            recipe.width = stored.width();
            recipe.height = stored.height();
            recipe.colour = c.colour;
            recipe.iccProfile = c.profile;
            sourceBytes = fixtures::WriteJpeg(recipe, [&](int x, int y) { return stored.pixel(x, y); });
            result = PutPhotoFile(folder(), kCentre3, Source(QStringLiteral("barvy.jpg"), sourceBytes));
            break;
        }
        case Road::PngFile: {
            QBuffer png(&sourceBytes);
            ASSERT_TRUE(stored.save(&png, "png"));
            result = PutPhotoFile(folder(), kCentre3, Source(QStringLiteral("barvy.png"), sourceBytes));
            break;
        }
        case Road::Pasted:
            result = PutPhotoImage(folder(), kCentre3, stored, QStringLiteral("obrázek ze schránky"));
            break;
        }
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        const QByteArray written = ReadBytes(PlaceFile(folder(), kCentre3));
        EXPECT_EQ(written == sourceBytes, c.copied);
        // Pixels already converted to sRGB must not keep the old profile, or a reader would
        // convert them again. A copied file may keep its own.
        if (!c.copied) {
            EXPECT_TRUE(ReadJpegColours({nullptr, written}).iccProfile.isEmpty());
        }
        const QImage pixels = Decoded(written);
        // Six levels leave room for the rounding of the colour conversion and of up to two JPEG
        // encodings.
        for (int patch = 0; patch < 4; ++patch)
            EXPECT_TRUE(Within(PatchOf(pixels, patch), shown[std::size_t(patch)], 6)) << "patch " << patch;
    }
}

// Formats other than JPEG are read through Qt's image plug-ins and end up as a JPEG. Of several
// frames or pages, only the first may be used.
TEST_F(PhotoWriterTest, TakesTheFirstPictureOfEveryFormatAPlugInReads)
{
    struct Case {
        const char* name;
        QByteArray qtFormat;  // the plug-in that reads it
        // Checked against the reader below, so that a fixture which came out with a single frame
        // can't pass for an animated one.
        int pictures;         // frames or pages
        std::function<QByteArray()> file;
    };
    const QSize size(40, 30);
    // The second picture is blue, so taking any frame but the first fails the colour check.
    const QList<QRgb> frames = {kRed, kBlue};
    // Returns a function that writes the file later, when its case runs. The inner lambda copies
    // format and size, since the parameter format is gone by the time it is called.
    const auto written = [&](const char* format) {
        return [format, size] {
            QImage image(size, QImage::Format_RGB32);
            image.fill(kRed);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            QImageWriter writer(&buffer, format);
            writer.write(image);
            return bytes;
        };
    };
    const Case cases[] = {
        {"WebP", "webp", 1, written("webp")},
        {"animated WebP", "webp", 2, [&] { return fixtures::AnimatedWebp(size, frames); }},
        {"animated GIF", "gif", 2, [&] { return fixtures::AnimatedGif(size, frames); }},
        {"TIFF", "tiff", 1, written("tiff")},
        {"TIFF of two pages", "tiff", 2, [&] { return fixtures::MultiPageTiff(size, frames); }},
        {"Deflate TIFF", "tiff", 1,
         [&] { return fixtures::MultiPageTiff(size, {kRed}, fixtures::TiffCompression::Deflate); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The programs carry these plug-ins on both systems.
        ASSERT_TRUE(QImageReader::supportedImageFormats().contains(c.qtFormat))
            << "no image plug-in for " << c.qtFormat.constData();
        QByteArray file = c.file();
        QBuffer buffer(&file);
        // The reader works on its own buffer here, so counting pictures doesn't touch the bytes
        // put into the place next.
        EXPECT_EQ(QImageReader(&buffer).imageCount(), c.pictures);
        // The name has no suffix, so the format can be told only from the file's content.
        const PutResult result = PutPhotoFile(folder(), kCentre3, Source(QStringLiteral("obrázek"), file));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        const QImage pixels = Decoded(ReadBytes(PlaceFile(folder(), kCentre3)));
        ASSERT_EQ(pixels.size(), size);
        EXPECT_TRUE(Near(pixels.pixel(20, 15), kRed));
    }
}

// The stored 12000 × 9000 pixels stand upright as 9000 × 12000. The long edge shrinks by 3840 /
// 12000 = 0.32, and the short one becomes 9000 × 0.32 = 2880.
TEST_F(PhotoWriterTest, TakesAPhonesHundredMegapixelPhoto)
{
    const QByteArray photo = Gradient(12000, 9000, 6);
    const PutResult result = PutPhotoFile(folder(), kCentre3, Source(QStringLiteral("108mp.jpg"), photo));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(WrittenSize(ReadBytes(PlaceFile(folder(), kCentre3))), QSize(2880, 3840));
}

// A file of a phone's HEIF family: its "ftyp" box and a little more.
QByteArray PhoneFile(const char* majorBrand, const char* otherBrand)
{
    // The length 0x18 is 24 bytes: length, type, major brand, four zero bytes for the version and
    // two compatible brands, four bytes each. Both brands passed in must therefore be four
    // characters long.
    QByteArray box = QByteArray::fromHex("00000018") + "ftyp" + majorBrand + QByteArray(4, '\0') + otherBrand
        + majorBrand;
    // The box announces 0x100 = 256 bytes but only 72 follow, header included, and none of them
    // describes a picture.
    return box + QByteArray::fromHex("00000100") + "meta" + QByteArray(64, '\x11');
}

// PNG chunks and HEIF boxes both store their numbers with the highest byte first, whatever the
// processor's own order.
QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A HEIF file whose pictures claim another size (their "ispe" boxes).
QByteArray WithHeifSize(QByteArray heif, quint32 width, quint32 height)
{
    // Width and height start 8 bytes after the "i" of the type: 4 for the type itself and 4 for
    // version and flags. The 8 bytes are replaced by 8 others, so no offset elsewhere in the file
    // shifts.
    for (qsizetype at = heif.indexOf("ispe"); at >= 0; at = heif.indexOf("ispe", at + 4))
        heif.replace(at + 8, 8, BigEndian(width) + BigEndian(height));
    // The file was passed by value, so the caller's photograph keeps its true size.
    return heif;
}

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    // The checksum covers type and data together, but not the length in front of them.
    const QByteArray typed = type + data;
    // PNG's CRC-32 starts with all bits set and is inverted at the end. A wrong checksum would
    // have the chunk refused as damaged before its size counted.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : typed) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    // The length counts the data alone: 13 for the header chunk below, not 17 with its type.
    return BigEndian(quint32(data.size())) + typed + BigEndian(~crc);
}

// The beginning of an 8-bit RGB PNG file of the given size: all a reader
// needs to tell its size.
QByteArray PngHeader(int width, int height)
{
    // Two sizes of 4 bytes and 5 bytes of format fields make up the 13 bytes an IHDR chunk must
    // have.
    const QByteArray header = BigEndian(quint32(width)) + BigEndian(quint32(height)) + QByteArray::fromHex("0802000000");
    return QByteArray::fromHex("89504e470d0a1a0a") + PngChunk("IHDR", header)
        + PngChunk("IDAT", QByteArray::fromHex("789c030000000001"));
}

// Every failure must name the file concerned, give its reason, keep nothing as replaced, and leave
// both the folder and the source byte for byte as they were.
TEST_F(PhotoWriterTest, RefusesBadInputAndLeavesThePlaceAsItWas)
{
    // OrdinaryUser is for cases that rest on file permissions, which an administrator's account
    // may pass over. FullDisk limits the size of a written file instead of filling a disk.
    enum class Trick { None, OrdinaryUser, FullDisk };
    enum class Names { Source, Place };  // the file the message names
    struct Case {
        const char* name;
        std::function<QString(PhotoWriterTest&)> source;
        QStringList expected;  // parts of the message besides the file's name
        Names names = Names::Source;
        Trick trick = Trick::None;
        // Runs before the folder is recorded, so whatever it changes counts as the state to be
        // left alone.
        std::function<void(PhotoWriterTest&)> prepare = {};
    };
    const QByteArray photo = OwnPhoto(3, 640, 480);
    const QByteArray heic = PhonePhoto("phone-adobe.heic");
    const auto file = [](const char* name, QByteArray bytes) {
        return [name, bytes](PhotoWriterTest& t) { return t.Source(QString::fromUtf8(name), bytes); };
    };
    // Cut files differ by where the cut falls: a HEIC lacking its last 60 bytes is incomplete, one
    // cut in half is damaged. The damaged JPEG keeps its first 400 and last 2 bytes, so that only
    // its middle is wrong. The short WebP's literal contains zero bytes and needs its explicit
    // length of 16; its message depends on whether the WebP plug-in is there.
    const Case cases[] = {
        {"text", file("poznámky.jpg", "Jetel luční, louka u lesa\n"), {"není obrázek"}},
        {"empty file", file("prázdný.png", {}), {"není obrázek"}},
        {"truncated JPEG", file("useknutá.jpg", photo.left(photo.size() / 2)), {"neúplný"}},
        {"damaged JPEG", file("poškozená.jpg", photo.left(400) + QByteArray(2000, '\x55') + photo.right(2)),
         {"poškozený"}},
        {"HEIC with nothing but its type", file("IMG_0001.HEIC", PhoneFile("heic", "mif1")), {"poškozený"}},
        {"AVIF with nothing but its type", file("foto.avif", PhoneFile("avif", "mif1")), {"poškozený"}},
        {"truncated HEIC", file("useknutá.heic", heic.left(heic.size() - 60)), {"neúplný"}},
        {"HEIC cut in its header", file("useknutá.heic", heic.left(heic.size() / 2)), {"poškozený"}},
        {"HEIC beyond the memory cap", file("obří.heic", WithHeifSize(heic, 30000, 30000)), {"příliš velký"}},
        {"JPEG XL", file("foto.jxl", QByteArray::fromHex("ff0a") + QByteArray(64, '\x22')),
         {"obrázek ve formátu JPEG XL", "neumí přečíst"}},
        {"WebP cut short", file("useknutý.webp", QByteArray("RIFF\x40\0\0\0WEBPVP8 ", 16) + QByteArray(8, '\x11')),
         {QImageReader::supportedImageFormats().contains("webp") ? "poškozený" : "obrázek ve formátu WebP"}},
        {"missing file", [](PhotoWriterTest& t) { return t.SourcePath(QStringLiteral("není.jpg")); },
         {"nelze přečíst", "neexistuje"}},
        {"directory", [](PhotoWriterTest& t) { return t.SourcePath(QString()); }, {"je složka"}},
        {"JPEG beyond the decoder's limit", file("obří.jpg", fixtures::WithSize(photo, 20000, 20000)),
         {"příliš velký (20000 × 20000 pixelů)"}},
        {"PNG beyond the memory cap", file("obří.png", PngHeader(20000, 15000)),
         {"příliš velký (20000 × 15000 pixelů)"}},
        {"unreadable file",
         [&photo](PhotoWriterTest& t) {
             // The file has to be written before its permissions go. An empty set takes reading
             // away from its owner too.
             const QString path = t.Source(QStringLiteral("zamčená.jpg"), photo);
             QFile::setPermissions(path, {});
             return path;
         },
         {"nelze přečíst", "chybí oprávnění"}, Names::Source, Trick::OrdinaryUser},
        {"read-only folder", file("fotka.jpg", photo), {"nelze zapsat", "chybí oprávnění"}, Names::Place,
         Trick::OrdinaryUser,
         [](PhotoWriterTest& t) { QFile::setPermissions(t.folder() + "/obr/0", QFileDevice::Permissions(0x5555)); }},
        {"full disk", file("fotka.jpg", photo), {"nelze zapsat", "není dost místa"}, Names::Place, Trick::FullDisk},
        {"no room for the replaced photo", file("fotka.jpg", photo), {"nelze uschovat", "Nahrazené fotografie"},
         Names::Place, Trick::None,
         [](PhotoWriterTest& t) {
             // A plain file under the folder's name keeps the folder from being created, whoever
             // runs the test, so no trick is needed.
             fixtures::WriteFile(ReplacedPhotosFolder(t.folder()), "a file where the folder would be");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where the obstacle can't be set up, the put would succeed and the case would fail for no
        // reason, so it is left out with a printed note.
        if (c.trick == Trick::OrdinaryUser && !test_support::AsOrdinaryUser::Works()) {
            std::printf("'%s' left out: permissions cannot take reading or writing away here\n", c.name);
            continue;
        }
        if (c.trick == Trick::FullDisk && !test_support::FileSizeLimit::Works()) {
            std::printf("'%s' left out: no file size limit to stand in for a full disk here\n", c.name);
            continue;
        }
        PhotoWriterTest& t = *this;
        // Each case starts from a new folder with one known photo, so nothing a former case
        // prepared carries over.
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        Place(kCentre3, OwnPhoto(11));
        // The folders are everyone's, so that an ordinary user meets only the case's own obstacle.
        for (const QString& path : {root_.path(), SourcePath({}), folder(), folder() + "/obr", folder() + "/obr/0"})
            QFile::setPermissions(path, QFileDevice::Permissions(0x7777));
        const QString source = c.source(t);
        if (c.prepare)
            c.prepare(t);
        // Recorded after the source and the preparation are in place, and immediately before the
        // put.
        const QMap<QString, QByteArray> before = FolderFiles();
        const QByteArray sourceBytes = ReadBytes(source);

        PutResult result;
        {
            // The optionals hold the restrictions only until the closing brace. The checks after
            // it read files and would otherwise meet the same obstacle as the put.
            std::optional<test_support::AsOrdinaryUser> user;
            std::optional<test_support::FileSizeLimit> limit;
            if (c.trick == Trick::OrdinaryUser)
                user.emplace();
            // Half the photo's size lets the writing begin and fail midway, which would show a
            // place overwritten directly or a partial file left behind.
            if (c.trick == Trick::FullDisk)
                limit.emplace(photo.size() / 2);
            result = PutPhotoFile(folder(), kCentre3, source);
        }
        // Gives back the writing that the read-only case took away, so that the next round can
        // remove the folder.
        QFile::setPermissions(folder() + "/obr/0", QFileDevice::Permissions(0x7777));

        EXPECT_FALSE(result.ok());
        // Trouble with reading names the source, trouble with writing or keeping names the place's
        // file. The message is searched for the path together with its quotation marks, so a
        // longer path doesn't match by chance.
        const QString shownFile
            = c.names == Names::Place ? PlaceFile(folder(), kCentre3) : QDir::toNativeSeparators(source);
        EXPECT_TRUE(result.error.contains(u'„' + shownFile + u'“')) << result.error.toStdString();
        for (const QString& part : c.expected)
            EXPECT_TRUE(result.error.contains(part)) << result.error.toStdString();
        EXPECT_TRUE(result.keptPrevious.isEmpty());
        EXPECT_EQ(FolderFiles(), before);
        EXPECT_EQ(ReadBytes(source), sourceBytes);
    }
}

// Follows two photos through one put and two put-backs. Each step exchanges the photo in the place
// with the kept one, so neither is lost.
TEST_F(PhotoWriterTest, KeepsTheTeachersPreviousPhotoAndPutsItBack)
{
    const QByteArray first = OwnPhoto(1);
    Place(kCentre3, first);
    const QByteArray second = OwnPhoto(2);
    const PutResult put = PutPhotoFile(folder(), kCentre3, Source(QStringLiteral("druhá.jpg"), second));
    ASSERT_TRUE(put.ok()) << put.error.toStdString();
    EXPECT_EQ(ReadBytes(PlaceFile(folder(), kCentre3)), second);
    // An ASSERT, because the path is read and compared next.
    ASSERT_FALSE(put.keptPrevious.isEmpty());
    EXPECT_EQ(ReadBytes(put.keptPrevious), first);
    EXPECT_TRUE(put.keptPrevious.startsWith(QDir::toNativeSeparators(ReplacedPhotosFolder(folder()))));
    EXPECT_EQ(NewestReplaced(folder(), kCentre3), put.keptPrevious);
    // Kept photos belong to their own place: another one finds nothing to put back.
    EXPECT_TRUE(NewestReplaced(folder(), PicturePlace{Slot::Right, 3}).isEmpty());

    // Putting the first back keeps the second the same way.
    ASSERT_EQ(PutBackReplaced(folder(), kCentre3), QString());
    EXPECT_EQ(ReadBytes(PlaceFile(folder(), kCentre3)), first);
    const QString keptSecond = NewestReplaced(folder(), kCentre3);
    EXPECT_EQ(ReadBytes(keptSecond), second);
    // One file, not two: the first photo left the folder when it went back into the place, and
    // only the second is kept now.
    EXPECT_EQ(QDir(ReplacedPhotosFolder(folder())).entryList(QDir::Files).size(), 1);

    // A second put-back undoes the first, so the teacher can go to and fro between the two.
    ASSERT_EQ(PutBackReplaced(folder(), kCentre3), QString());
    EXPECT_EQ(ReadBytes(PlaceFile(folder(), kCentre3)), second);
}

// Only a photo that would otherwise be lost is kept. The demo drawing can be had again through
// RestoreDemo, and an identical photo is still in the place.
TEST_F(PhotoWriterTest, TheDemoDrawingAndTheSamePhotoAreNotKept)
{
    const QByteArray photo = OwnPhoto(4);
    Place(kCentre3, DemoPicture(kCentre3));
    // The first put replaces the demo drawing, the second replaces the photo with its own bytes.
    // Neither may even create the folder for replaced photos, as the check after them shows.
    EXPECT_TRUE(PutPhotoFile(folder(), kCentre3, Source(QStringLiteral("a.jpg"), photo)).keptPrevious.isEmpty());
    EXPECT_TRUE(PutPhotoFile(folder(), kCentre3, Source(QStringLiteral("a.jpg"), photo)).keptPrevious.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ReplacedPhotosFolder(folder())));

    // Going back to the demo drawing does replace the teacher's own photo, so this time it is
    // kept.
    const PutResult restored = RestoreDemo(folder(), kCentre3);
    ASSERT_TRUE(restored.ok());
    EXPECT_EQ(ReadBytes(PlaceFile(folder(), kCentre3)), DemoPicture(kCentre3));
    EXPECT_EQ(ReadBytes(restored.keptPrevious), photo);
}

TEST_F(PhotoWriterTest, TransparencyIsFlattenedOntoWhite)
{
    // Red on the left, transparent on the right.
    QImage picture(5000, 2000, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the right half must be cleared before the left is
    // painted.
    picture.fill(Qt::transparent);
    // The temporary painter ends with this statement. One still active on the picture would get in
    // the way of saving it.
    QPainter(&picture).fillRect(0, 0, 2500, 2000, Qt::red);
    const QString png = SourcePath(QStringLiteral("kresba.png"));
    ASSERT_TRUE(picture.save(png));
    struct Case {
        const char* name;
        std::function<PutResult()> put;
    };
    // The same picture takes both ways in, and both must give the same result.
    const Case cases[] = {
        {"PNG file", [&] { return PutPhotoFile(folder(), kCentre3, png); }},
        {"pasted", [&] { return PutPhotoImage(folder(), kCentre3, picture, QStringLiteral("obrázek ze schránky")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PutResult result = c.put();
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        const QImage written = Decoded(ReadBytes(PlaceFile(folder(), kCentre3)));
        // 5000 pixels shrink to 3840 and 2000 to 1536, so the transparency passes through scaling
        // too. The red edge moves from 2500 to 1920, far from both points checked below.
        ASSERT_EQ(written.size(), QSize(3840, 1536));
        EXPECT_TRUE(Near(written.pixel(100, 100), kRed));
        EXPECT_TRUE(Near(written.pixel(3700, 1400), kWhite));
    }

    // An image without pixels is refused, and the description passed in stands in the message
    // where a file's name otherwise would.
    EXPECT_EQ(PutPhotoImage(folder(), kCentre3, QImage(), QStringLiteral("obrázek ze schránky")).error,
              QStringLiteral("Nelze vložit obrázek ze schránky: neobsahuje žádný obrázek."));
}

// A photograph tall enough to be encoded in two bands at once comes out as
// the very file libjpeg writes for it whole, with a restart marker after
// every row of blocks: the lower band starts at its 53rd row, so its
// markers are numbered on across the cycle of eight, and any decoder that
// checks them reads it without a warning.
TEST_F(PhotoWriterTest, ATallPhotoEncodedInBandsIsTheFileOfTheWhole)
{
    // Markers run from 0 to 7 and start over. The one after the 53rd row is the 53rd marker and
    // has number 52 mod 8 = 4; a lower band counting from its own start would write 0 there.
    QImage photo(500, 1700, QImage::Format_RGB32);
    std::vector<unsigned char> rgb(std::size_t(photo.width()) * 3);
    for (int y = 0; y < photo.height(); ++y) {
        fixtures::PhotoLikeRow(photo.width(), y, 3, rgb.data());
        // Format_RGB32 stores each pixel as one QRgb, so a row can be filled directly, much faster
        // than by setPixel.
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            row[x] = qRgb(rgb[std::size_t(3 * x)], rgb[std::size_t(3 * x + 1)], rgb[std::size_t(3 * x + 2)]);
    }
    const PutResult result = PutPhotoImage(folder(), kCentre3, photo, QStringLiteral("vysoká fotografie"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QByteArray written = ReadBytes(PlaceFile(folder(), kCentre3));

    fixtures::JpegRecipe whole;
    whole.width = photo.width();
    whole.height = photo.height();
    whole.restartInterval = 1;
    // Compares every byte, so the fixture and the photo writer must agree on all encoder settings,
    // not only on the restart markers.
    EXPECT_EQ(written, fixtures::WriteJpeg(whole, [&](int x, int y) { return photo.pixel(x, y); }));
    EXPECT_TRUE(picture::DecodeWholeJpeg({nullptr, written}, picture::kFullSize).ok());
}

// Noise needs more bytes than any photograph: its file outgrows the room
// the encoder sets aside for it and still comes out whole.
TEST_F(PhotoWriterTest, APhotoOfNoiseComesOutWhole)
{
    QImage noise(1200, 800, QImage::Format_RGB32);
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::srand(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            row[x] = qRgb(std::rand() % 256, std::rand() % 256, std::rand() % 256);
    }
    const PutResult result = PutPhotoImage(folder(), kCentre3, noise, QStringLiteral("šum"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QByteArray written = ReadBytes(PlaceFile(folder(), kCentre3));
    // First makes sure the noise really is that large: 1200 × 800 / 2 + 4096 = 484096 bytes. A
    // smaller file would leave the encoder's growing room untested.
    EXPECT_GT(written.size(), qsizetype(noise.width()) * noise.height() / 2 + 4096);  // over 4 bits a pixel
    EXPECT_EQ(Decoded(written).size(), noise.size());
    // The JPEG end marker must be the last two bytes. A file cut off while its room grew would
    // lack it, though its header would still give the right size.
    EXPECT_TRUE(written.endsWith("\xff\xd9"));
}

} // namespace
} // namespace zelanor::photos
