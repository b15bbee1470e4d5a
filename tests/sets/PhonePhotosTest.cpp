// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/PhotoChecks.h"
#include "folder/PhotoWriter.h"
#include "folder/TeacherFolderFixture.h"
#include "sets/SetArchive.h"
#include "sets/SetCheck.h"

#include <string>
#include <utility>
#include <vector>

namespace zelanor::photos {
namespace {

using picture::kRed;

using PhonePhotosTest = TeacherFolderTest;

// Phones' HEIC and web pages' AVIF photographs (made by
// tests/folder/phone-photos/make-phone-photos.sh): their own profile or code points
// turned into sRGB, their tiles joined, turned upright by their own rotation
// once, whether chosen as a file or brought in a photo set.
TEST_F(PhonePhotosTest, PhonesAndWebPagesPhotographsGoInUprightAndInSrgb)
{
    const QRgb green = qRgb(0, 255, 0);
    struct Case {
        const char* name;
        const char* file;
        QSize size;
        std::vector<std::pair<QPoint, QRgb>> pixels;
    };
    const Case cases[] = {
        {"HEIC in Adobe RGB", "phone-adobe.heic", {64, 48}, {{{32, 24}, green}}},
        {"10-bit HEIC in Adobe RGB", "phone-adobe-10bit.heic", {64, 48}, {{{32, 24}, green}}},
        {"AVIF in Adobe RGB", "web-adobe.avif", {64, 48}, {{{32, 24}, green}}},
        {"AVIF in Display P3 by its code points", "web-p3.avif", {64, 48}, {{{32, 24}, green}}},
        // Found by the photo fuzzer: a transfer libheif does not know, taken as sRGB's.
        {"AVIF in Display P3 of an unknown transfer", "unknown-nclx.avif", {64, 48}, {{{32, 24}, green}}},
        {"AVIF of 2 x 2 tiles", "web-grid.avif", {128, 128}, {{{32, 32}, green}, {{96, 96}, green}}},
        // Its EXIF orientation says the same turn again, which must not be made.
        {"AVIF on its side", "web-turned.avif", {600, 800}, {{{550, 50}, kRed}, {{50, 50}, green}, {{300, 700}, green}}},
        // An iPhone's: 8 x 6 tiles on their side in Display P3, turned by
        // the grid and said to be by EXIF too; the bottom left corner is
        // next to what the grid cuts off its tiles.
        {"HEIC of tiles on its side in Display P3", "phone-iphone.heic", {2880, 3840},
         {{{2700, 200}, kRed}, {{200, 200}, green}, {{1440, 1920}, green}, {{30, 3810}, green}}},
        // A Samsung phone's: tiles in colours of code points, a thumbnail,
        // and another picture of the burst, blue, before the primary one.
        {"HEIC of tiles after another picture", "phone-samsung.heic", {1000, 750},
         {{{100, 100}, green}, {{500, 375}, green}, {{950, 700}, kRed}}},
    };
    for (const Case& c : cases) {
        for (const bool fromSet : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromSet ? ", from a set" : ", as a file"));
            const QByteArray bytes = PhonePhoto(c.file);
            QByteArray written;
            if (fromSet) {
                const QString set = root_.filePath(QStringLiteral("sada.zelanor"));
                QFile::remove(set);
                ASSERT_EQ(WriteSetArchive(set, {{"obr/0/3.jpg", bytes}}), QString());
                const CheckedSet checked = CheckSet(set);
                ASSERT_TRUE(checked.ok()) << checked.error.toStdString();
                written = checked.photos.at(0).jpeg;
            } else {
                const PutResult result = PutPhotoFile(folder(), kCentre3, Source(QString::fromLatin1(c.file), bytes));
                ASSERT_TRUE(result.ok()) << result.error.toStdString();
                written = ReadBytes(PlaceFile(folder(), kCentre3));
            }
            const QImage pixels = Decoded(written);
            ASSERT_EQ(pixels.size(), c.size);
            for (const auto& [at, colour] : c.pixels)
                EXPECT_TRUE(Within(pixels.pixel(at), colour, 6)) << at.x() << "," << at.y();
        }
    }
}

} // namespace
} // namespace zelanor::photos
