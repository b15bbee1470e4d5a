// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a picture for a view: the sizes it comes at and how it is drawn.

#include "picture/PictureFileFixture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zelanor::picture {
namespace {

using fixtures::JpegRecipe;

// Follows a picture from encoded file to drawn pixels. LoadBoth decodes each JPEG from disk and
// from memory, then the natural size and the pixel size are checked separately. PixelsForDrawing
// is tested on a hand-made image, and a bitmap goes through the file route only.
TEST_F(PictureFileTest, PixelsComeAtTheDrawnSize)
{
    JpegRecipe wide;
    wide.width = 1600;
    wide.height = 1200;
    JpegRecipe turned = wide;
    // EXIF orientation 6 means a quarter turn, so the stored 1600 by 1200 has a natural size of
    // 1200 by 1600.
    turned.exifOrientation = 6;
    JpegRecipe small = wide;
    small.width = 300;
    small.height = 200;

    // Proportional sizes are cut to whole pixels: 1600 by 1200 in a view 393 wide gives 393 * 1200
    // / 1600 = 294.75, hence 294. The turned picture is bound by height instead: 480 * 1200 / 1600
    // = 360.
    struct Case { const char* name; JpegRecipe recipe; DrawTarget target; QSize natural, pixels; };
    const Case cases[] = {
        {"centre view", wide, kCentreView, {1600, 1200}, {393, 294}},
        {"rotated by EXIF", turned, kCentreView, {1200, 1600}, {360, 480}},
        {"never enlarged", small, kCentreView, {300, 200}, {300, 200}},
        {"stretched to the view", small, {{968, 585}, {Scaling::Stretch, false}}, {300, 200}, {968, 585}},
        {"enlarged view", wide, {{1920, 1080}, {Scaling::Proportional, true}}, {1600, 1200}, {1440, 1080}},
    };
    for (const Case& c : cases) {
        const LoadResult result = LoadBoth(QuarterJpeg(c.recipe), c.target);
        EXPECT_EQ(result.picture.naturalSize, c.natural) << c.name;
        EXPECT_EQ(result.picture.pixels.size(), c.pixels) << c.name;
    }
}

TEST(PixelsForDrawingTest, StretchedWithoutSmoothingProportionalSmoothly)
{
    QImage checks(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checks.setPixel(x, y, (x + y) % 2 ? kWhite : qRgb(0, 0, 0));
    const Picture picture{checks, checks.size()};

    // Each 2 by 2 block holds two black and two white pixels, so averaging gives a middle grey.
    // Stretching has to pick existing pixels, which leaves pure black or white.
    const QImage smooth = PixelsForDrawing(picture, {2, 2}, Scaling::Proportional);
    EXPECT_TRUE(Near(smooth.pixel(0, 0), qRgb(128, 128, 128)));
    const QImage stretched = PixelsForDrawing(picture, {2, 2}, Scaling::Stretch);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_TRUE(stretched.pixel(x, y) == kWhite || stretched.pixel(x, y) == qRgb(0, 0, 0));
}

TEST_F(PictureFileTest, BitmapsGoThroughQt)
{
    QImage image(181, 269, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 0));
    const QString path = PathOf(QStringLiteral("texture.bmp"));
    ASSERT_TRUE(image.save(path, "BMP"));
    // Natural scaling keeps 181 by 269 although the view is only 121 by 201.
    const LoadResult result = LoadPictureFile(path, {{121, 201}, {Scaling::Natural, false}});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.picture.pixels.size(), QSize(181, 269));
    EXPECT_EQ(result.picture.pixels.pixel(0, 0), qRgb(255, 255, 0));

    EXPECT_EQ(LoadPictureFile(Write(QStringLiteral("broken.bmp"), "BM"), kCentreView).error,
              QStringLiteral("Bitmap image is not valid."));
}

} // namespace
} // namespace zelanor::picture
