// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/JpegDecoder.h"
#include "picture/PictureErrors.h"
#include "picture/PictureLoader.h"
#include "tools/fixtures/JpegFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <jerror.h>
#include <jpeglib.h>
#include <sys/stat.h>

namespace zelanor::picture {
namespace {

using fixtures::JpegColour;
using fixtures::JpegScan;
using fixtures::JpegRecipe;
using fixtures::WithSize;
using fixtures::WriteJpeg;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

const DrawTarget kFullSize{};
const DrawTarget kCentreView{{393, 480}, {Scaling::Proportional, true}};

// Red, green, blue and white quarters, clockwise from the top left.
QRgb Quarters(int x, int y, int width, int height)
{
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

QByteArray QuarterJpeg(JpegRecipe recipe)
{
    return WriteJpeg(recipe, [&](int x, int y) { return Quarters(x, y, recipe.width, recipe.height); });
}

// Colours survive JPEG's rounding and chroma subsampling within this much.
::testing::AssertionResult Near(QRgb actual, QRgb expected)
{
    const int distance = std::max({std::abs(qRed(actual) - qRed(expected)), std::abs(qGreen(actual) - qGreen(expected)),
                                   std::abs(qBlue(actual) - qBlue(expected))});
    if (distance <= 24)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "colour " << actual << " is not near " << expected;
}

QString JpegErrorText(int code)
{
    return QStringLiteral("JPEG error #%1.").arg(code);
}

class PictureFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = PathOf(name);
        EXPECT_TRUE(fixtures::WriteFile(path, bytes));
        return path;
    }

    // Loads the bytes from a file and from memory; both roads must agree.
    LoadResult LoadBoth(const QByteArray& bytes, const DrawTarget& target) const
    {
        LoadResult fromFile = LoadPictureFile(Write(QStringLiteral("picture.jpg"), bytes), target);
        const LoadResult fromMemory = DecodeJpeg(bytes, target);
        EXPECT_EQ(fromFile.error, fromMemory.error);
        EXPECT_EQ(fromFile.picture.naturalSize, fromMemory.picture.naturalSize);
        EXPECT_EQ(fromFile.picture.pixels, fromMemory.picture.pixels);
        return fromFile;
    }

    QTemporaryDir dir_;
};

TEST(PictureErrorsTest, FullStopFollowsTheLastCharacter)
{
    struct Case { const char* text; const char* shown; };
    const Case cases[] = {
        {"JPEG error #42", "JPEG error #42."},
        {"Unknown picture file extension (.png)", "Unknown picture file extension (.png)"},
        {"Already a sentence.", "Already a sentence."},
        {"Exclaimed!", "Exclaimed!"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithFullStop(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

TEST_F(PictureFileTest, OpenFailuresNameTheFileAndTheReason)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.jpg")));
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("gone.jpg")), PathOf(QStringLiteral("dangling.jpg"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);

    struct Case { const char* name; const char* file; const char* reason; };
    const Case cases[] = {
        {"missing", "missing.jpg", "No such file or directory."},
        {"directory", "folder.jpg", "Is a directory."},
        {"dangling link", "dangling.jpg", "No such file or directory."},
        {"FIFO without a writer", "pipe.jpg", "Not a regular file."},
    };
    for (const Case& c : cases) {
        const QString path = PathOf(QString::fromUtf8(c.file));
        const LoadResult result = LoadPictureFile(path, kCentreView);
        EXPECT_EQ(result.error, QStringLiteral("Cannot open file \"%1\". %2").arg(path, QString::fromUtf8(c.reason)))
            << c.name;
        EXPECT_TRUE(result.picture.isNull()) << c.name;
    }
}

TEST_F(PictureFileTest, RelativePathIsShownAbsolute)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const LoadResult result = LoadPictureFile(QStringLiteral("obr/0/0.jpg"), kCentreView);
    QDir::setCurrent(previous);
    EXPECT_EQ(result.error,
              QStringLiteral("Cannot open file \"%1/obr/0/0.jpg\". No such file or directory.").arg(dir_.path()));
}

TEST_F(PictureFileTest, UnknownExtensionsAreRefused)
{
    const QByteArray jpeg = QuarterJpeg({});
    struct Case { const char* file; const char* error; };
    const Case cases[] = {
        {"picture.png", "Unknown picture file extension (.png)"},
        {"picture.jpeg", "Unknown picture file extension (.jpeg)"},
        {"picture", "Unknown picture file extension (.)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadPictureFile(Write(QString::fromUtf8(c.file), jpeg), kCentreView).error, QString::fromUtf8(c.error));
    EXPECT_TRUE(LoadPictureFile(Write(QStringLiteral("PICTURE.JPG"), jpeg), kCentreView).ok());
}

QByteArray PngBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(kRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every coefficient of every component in its own scan, refined bit by bit:
// a valid progression of nearly two thousand scans.
std::vector<JpegScan> ThousandsOfScans()
{
    std::vector<JpegScan> scans{{{0, 1, 2}, 0, 0, 0, 0}};
    for (int component = 0; component < 3; ++component) {
        for (int coefficient = 1; coefficient < 64; ++coefficient) {
            scans.push_back({{component}, coefficient, coefficient, 0, 9});
            for (int bit = 9; bit > 0; --bit)
                scans.push_back({{component}, coefficient, coefficient, bit, bit - 1});
        }
    }
    return scans;
}

TEST_F(PictureFileTest, UndecodableDataGivesLibjpegsMessageNumber)
{
    const QByteArray jpeg = QuarterJpeg({});
    JpegRecipe manyScans;
    manyScans.scans = ThousandsOfScans();
    JpegRecipe progressive;
    progressive.progressive = true;

    struct Case { const char* name; QByteArray bytes; int code; };
    const Case cases[] = {
        {"empty", {}, JERR_INPUT_EMPTY},
        {"text", "Tolice\n", JERR_NO_SOI},
        {"PNG named .jpg", PngBytes(), JERR_NO_SOI},
        {"truncated header", jpeg.left(100), JERR_NO_IMAGE},
        {"zero height", WithSize(jpeg, 64, 0), JERR_EMPTY_IMAGE},
        {"enormous dimensions", WithSize(jpeg, 65000, 65000), JERR_IMAGE_TOO_BIG},
        {"progressive too large for the decoder's memory", WithSize(QuarterJpeg(progressive), 15000, 15000),
         JERR_NO_BACKING_STORE},
        {"thousands of scans", QuarterJpeg(manyScans), kTooManyScansMessage},
    };
    for (const Case& c : cases) {
        for (const DrawTarget& target : {kCentreView, kFullSize}) {
            const LoadResult result = LoadBoth(c.bytes, target);
            EXPECT_EQ(result.error, JpegErrorText(c.code)) << c.name;
            EXPECT_TRUE(result.picture.isNull()) << c.name;
        }
    }
}

QByteArray DamagedRestartMarker(QByteArray jpeg)
{
    const qsizetype start = jpeg.indexOf("\xFF\xDA");
    for (qsizetype i = start; i + 1 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && marker >= 0xD0 && marker <= 0xD7) {
            jpeg[i + 1] = char(0xD0 + (marker - 0xD0 + 3) % 8);
            break;
        }
    }
    return jpeg;
}

TEST_F(PictureFileTest, OddButValidFilesDecodeWithTheirColours)
{
    const auto recipe = [](auto change) {
        JpegRecipe s;
        s.width = 128;
        s.height = 96;
        change(s);
        return s;
    };
    const JpegRecipe restarts = recipe([](JpegRecipe& s) { s.restartInterval = 1; });
    const JpegRecipe truncatable = recipe([](JpegRecipe& s) { s.height = 512; });
    const QByteArray whole = QuarterJpeg(truncatable);

    struct Case { const char* name; QByteArray bytes; QSize size; QRgb topLeft, topRight, bottomLeft; };
    const Case cases[] = {
        {"baseline", QuarterJpeg(recipe([](JpegRecipe&) {})), {128, 96}, kRed, kGreen, kBlue},
        {"grayscale", QuarterJpeg(recipe([](JpegRecipe& s) { s.colour = JpegColour::Gray; })), {128, 96},
         qRgb(qGray(kRed), qGray(kRed), qGray(kRed)), qRgb(qGray(kGreen), qGray(kGreen), qGray(kGreen)),
         qRgb(qGray(kBlue), qGray(kBlue), qGray(kBlue))},
        {"CMYK", QuarterJpeg(recipe([](JpegRecipe& s) { s.colour = JpegColour::Cmyk; })), {128, 96}, kRed, kGreen, kBlue},
        {"YCCK", QuarterJpeg(recipe([](JpegRecipe& s) { s.colour = JpegColour::Ycck; })), {128, 96}, kRed, kGreen, kBlue},
        {"progressive", QuarterJpeg(recipe([](JpegRecipe& s) { s.progressive = true; })), {128, 96}, kRed, kGreen, kBlue},
        {"arithmetic", QuarterJpeg(recipe([](JpegRecipe& s) { s.arithmetic = true; })), {128, 96}, kRed, kGreen, kBlue},
        {"restart markers", QuarterJpeg(restarts), {128, 96}, kRed, kGreen, kBlue},
        {"damaged restart marker", DamagedRestartMarker(QuarterJpeg(restarts)), {128, 96}, kRed, kGreen, kBlue},
        // The missing lower part comes out grey; the upper part is there.
        {"truncated mid-image", whole.left(whole.size() * 3 / 4), {128, 512}, kRed, kGreen, qRgb(128, 128, 128)},
    };
    for (const Case& c : cases) {
        const LoadResult result = LoadBoth(c.bytes, kFullSize);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error.toStdString();
        const QImage& pixels = result.picture.pixels;
        EXPECT_EQ(result.picture.naturalSize, c.size) << c.name;
        ASSERT_EQ(pixels.size(), c.size) << c.name;
        EXPECT_TRUE(Near(pixels.pixel(4, 4), c.topLeft)) << c.name;
        EXPECT_TRUE(Near(pixels.pixel(c.size.width() - 5, 4), c.topRight)) << c.name;
        EXPECT_TRUE(Near(pixels.pixel(4, c.size.height() - 5), c.bottomLeft)) << c.name;
    }
}

TEST_F(PictureFileTest, ExifOrientationTurnsThePictureUpright)
{
    struct Case { int orientation; QRgb topLeft, topRight; };
    const Case cases[] = {
        {1, kRed, kGreen},  {2, kGreen, kRed},  {3, kWhite, kBlue}, {4, kBlue, kWhite},
        {5, kRed, kBlue},   {6, kBlue, kRed},   {7, kWhite, kGreen}, {8, kGreen, kWhite},
    };
    for (const Case& c : cases) {
        JpegRecipe recipe;
        recipe.width = 128;
        recipe.height = 64;
        recipe.exifOrientation = c.orientation;
        const LoadResult result = LoadBoth(QuarterJpeg(recipe), kFullSize);
        const QSize upright = c.orientation >= 5 ? QSize(64, 128) : QSize(128, 64);
        EXPECT_EQ(result.picture.naturalSize, upright) << c.orientation;
        ASSERT_EQ(result.picture.pixels.size(), upright) << c.orientation;
        EXPECT_TRUE(Near(result.picture.pixels.pixel(4, 4), c.topLeft)) << c.orientation;
        EXPECT_TRUE(Near(result.picture.pixels.pixel(upright.width() - 5, 4), c.topRight)) << c.orientation;
    }
}

TEST_F(PictureFileTest, PixelsComeAtTheDrawnSize)
{
    JpegRecipe wide;
    wide.width = 1600;
    wide.height = 1200;
    JpegRecipe turned = wide;
    turned.exifOrientation = 6;
    JpegRecipe small = wide;
    small.width = 300;
    small.height = 200;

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

TEST(DctScaleTest, SmallestScaleCoveringTheDrawnSize)
{
    struct Case { const char* name; QSize stored, wanted; qint64 cap; int eighths; };
    const Case cases[] = {
        {"12 MP into a view", {4000, 3000}, {393, 294}, kDecodeLimits.maxDecodedPixels, 1},
        {"12 MP on a full HD screen", {4000, 3000}, {1440, 1080}, kDecodeLimits.maxDecodedPixels, 3},
        {"exactly an eighth", {3144, 2352}, {393, 294}, kDecodeLimits.maxDecodedPixels, 1},
        {"one pixel more than an eighth", {3144, 2352}, {394, 295}, kDecodeLimits.maxDecodedPixels, 2},
        {"larger than the picture", {300, 200}, {968, 585}, kDecodeLimits.maxDecodedPixels, 8},
        {"200 MP at full size is capped", {16320, 12240}, {16320, 12240}, kDecodeLimits.maxDecodedPixels, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DctScaleEighths(c.stored, c.wanted, c.cap), c.eighths) << c.name;
}

TEST(ProgressiveTest, SmallViewsReadOnlyTheScansTheyNeed)
{
    // Progressive and baseline coding carry the same coefficients, so at an
    // eighth the two must come out identical.
    const QByteArray baseline = fixtures::WritePhotoLikeJpeg(800, 600, false, 7);
    const QByteArray progressive = fixtures::WritePhotoLikeJpeg(800, 600, true, 7);
    const DrawTarget small{{100, 75}, {Scaling::Proportional, true}};
    const LoadResult expected = DecodeJpeg(baseline, small);
    const LoadResult actual = DecodeJpeg(progressive, small);
    ASSERT_TRUE(actual.ok());
    EXPECT_EQ(actual.picture.pixels, expected.picture.pixels);

    // Cut short after its first scans, the picture still comes out whole.
    const qsizetype secondAcScan = progressive.indexOf("\xFF\xDA", progressive.indexOf("\xFF\xDA") + 2);
    const LoadResult truncated = DecodeJpeg(QByteArrayView(progressive).first(secondAcScan), small);
    ASSERT_TRUE(truncated.ok());
    EXPECT_EQ(truncated.picture.pixels.size(), QSize(100, 75));
}

TEST(PixelsForDrawingTest, StretchedWithoutSmoothingProportionalSmoothly)
{
    QImage checks(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checks.setPixel(x, y, (x + y) % 2 ? kWhite : qRgb(0, 0, 0));
    const Picture picture{checks, checks.size()};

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
    const LoadResult result = LoadPictureFile(path, {{121, 201}, {Scaling::Natural, false}});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.picture.pixels.size(), QSize(181, 269));
    EXPECT_EQ(result.picture.pixels.pixel(0, 0), qRgb(255, 255, 0));

    EXPECT_EQ(LoadPictureFile(Write(QStringLiteral("broken.bmp"), "BM"), kCentreView).error,
              QStringLiteral("Bitmap image is not valid."));
}

} // namespace
} // namespace zelanor::picture
