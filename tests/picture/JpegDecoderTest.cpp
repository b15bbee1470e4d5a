// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding JPEG data with libjpeg: its errors, the kinds of file it reads,
// EXIF orientation, DCT scaling and progressive scans.

#include "picture/JpegDecoder.h"
#include "picture/PictureFileFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <jerror.h>
#include <jpeglib.h>

namespace zelanor::picture {
namespace {

using fixtures::JpegColour;
using fixtures::JpegScan;
using fixtures::JpegRecipe;
using fixtures::WithSize;

// The tests compare the whole string that a load returns, closing full stop included. The number
// stands in for libjpeg's wording, so a case names its code once and needs no English text.
QString JpegErrorText(int code)
{
    return QStringLiteral("JPEG error #%1.").arg(code);
}

// A genuine PNG, written through a buffer straight into `bytes`. It opens with 0x89 0x50 instead
// of the JPEG start marker FF D8, so libjpeg stops at the first two bytes, whatever the file is
// called.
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
    // The first scan carries the DC coefficients of the three components together. Progressive
    // JPEG allows components to share a scan for DC alone, which is why the AC scans below name
    // one component each.
    std::vector<JpegScan> scans{{{0, 1, 2}, 0, 0, 0, 0}};
    for (int component = 0; component < 3; ++component) {
        for (int coefficient = 1; coefficient < 64; ++coefficient) {
            // A first pass sends the coefficient down to bit 9, then nine refinements send bits 8
            // to 0: ten scans for one coefficient. With the DC scan that makes 1 + 3 * 63 * 10 =
            // 1891 scans.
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
    // 65000 is below libjpeg's own limit of 65500 for a side, so that case tests the limit on the
    // picture as a whole. The 15000 by 15000 case is progressive because such a file must have its
    // coefficients held in memory until the last scan, and libjpeg without temporary files then
    // reports that it has no backing store.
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
        // The error must not depend on how large the picture is to be drawn, so both a view and
        // the full size are asked for.
        for (const DrawTarget& target : {kCentreView, kFullSize}) {
            const LoadResult result = LoadBoth(c.bytes, target);
            EXPECT_EQ(result.error, JpegErrorText(c.code)) << c.name;
            EXPECT_TRUE(result.picture.isNull()) << c.name;
        }
    }
}

// Works on its own copy of the data and renumbers the first restart marker it meets, leaving the
// length and the remaining bytes alone. The data must contain a start-of-scan marker, as the
// search begins there.
QByteArray DamagedRestartMarker(QByteArray jpeg)
{
    const qsizetype start = jpeg.indexOf("\xFF\xDA");
    // Header segments may hold FF D0 to FF D7 by chance, so the search starts at the scan. Inside
    // coded data an FF that belongs to the picture is followed by 00, so a match there is a real
    // restart marker.
    for (qsizetype i = start; i + 1 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && marker >= 0xD0 && marker <= 0xD7) {
            // Moves the number three ahead, modulo eight: D0 becomes D3 and D6 becomes D1. The
            // result is still a restart marker but out of sequence, so the decoder has to
            // resynchronise instead of stopping at unknown data.
            jpeg[i + 1] = char(0xD0 + (marker - 0xD0 + 3) % 8);
            break;
        }
    }
    return jpeg;
}

TEST_F(PictureFileTest, OddButValidFilesDecodeWithTheirColours)
{
    // Starts each case from the same 128 by 96 picture and lets the case change just what it is
    // about, so a failure points to that one property.
    const auto recipe = [](auto change) {
        JpegRecipe s;
        s.width = 128;
        s.height = 96;
        change(s);
        return s;
    };
    const JpegRecipe restarts = recipe([](JpegRecipe& s) { s.restartInterval = 1; });
    // Tall enough that a cut at three quarters of the bytes leaves both upper corners decoded
    // while the lower left corner, sampled at row 507, is lost.
    const JpegRecipe truncatable = recipe([](JpegRecipe& s) { s.height = 512; });
    const QByteArray whole = QuarterJpeg(truncatable);

    struct Case { const char* name; QByteArray bytes; QSize size; QRgb topLeft, topRight, bottomLeft; };
    // Grayscale files cannot return the quarter colours, so their corners are expected at the
    // qGray value of each, the same in red, green and blue.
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
        // Stops the test here on failure, since the lines below read pixels and a null image has
        // none. The size check further down guards the sample positions in the same way.
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error.toStdString();
        const QImage& pixels = result.picture.pixels;
        EXPECT_EQ(result.picture.naturalSize, c.size) << c.name;
        ASSERT_EQ(pixels.size(), c.size) << c.name;
        // Samples lie a few pixels inside the corners, well clear of the borders between the
        // quarters, where JPEG smears colours into each other. For a width of 128 the right-hand
        // one is at 123.
        EXPECT_TRUE(Near(pixels.pixel(4, 4), c.topLeft)) << c.name;
        EXPECT_TRUE(Near(pixels.pixel(c.size.width() - 5, 4), c.topRight)) << c.name;
        EXPECT_TRUE(Near(pixels.pixel(4, c.size.height() - 5), c.bottomLeft)) << c.name;
    }
}

TEST_F(PictureFileTest, ExifOrientationTurnsThePictureUpright)
{
    struct Case { int orientation; QRgb topLeft, topRight; };
    // The stored picture has red and green above blue and white. Orientation 6 needs a quarter
    // turn clockwise, which brings the lower left blue to the top left and the red to the top
    // right. The eight pairs of top corners all differ, so two samples are enough to tell the
    // orientations apart.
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
        // Orientations 5 to 8 swap the sides, so the stored 128 by 64 comes out as 64 by 128. A
        // square picture could not show whether that was done.
        const QSize upright = c.orientation >= 5 ? QSize(64, 128) : QSize(128, 64);
        EXPECT_EQ(result.picture.naturalSize, upright) << c.orientation;
        ASSERT_EQ(result.picture.pixels.size(), upright) << c.orientation;
        EXPECT_TRUE(Near(result.picture.pixels.pixel(4, 4), c.topLeft)) << c.orientation;
        EXPECT_TRUE(Near(result.picture.pixels.pixel(upright.width() - 5, 4), c.topRight)) << c.orientation;
    }
}

// Turned strip by strip while it decodes, a picture comes out exactly as the
// whole picture decoded upright and turned afterwards: over strips of which
// the last is short, at full size and at a DCT scale, in colour and in CMYK.
TEST(TurnedDecodeTest, EveryOrientationGivesTheWholePictureTurned)
{
    // Neighbouring pixels differ in a way that depends on both x and y, so a strip put down in the
    // wrong place or mirrored the wrong way changes the result. Flat colours would hide it.
    const auto photoLike = [](int x, int y) { return qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (y * 11) % 256); };
    struct Case { const char* name; fixtures::JpegColour colour; int eighths; };
    const Case cases[] = {
        {"colour, full size", JpegColour::Rgb, 8},
        {"colour, halved", JpegColour::Rgb, 4},
        {"CMYK, full size", JpegColour::Cmyk, 8},
    };
    for (const Case& c : cases) {
        JpegRecipe recipe;
        // Neither side is a multiple of 16 (406 = 25 * 16 + 6, 282 = 17 * 16 + 10), so the last
        // blocks are partly filled. Both are even, so the halved case divides exactly, to 203 by
        // 141.
        recipe.width = 406;
        recipe.height = 282;
        recipe.colour = c.colour;
        const QByteArray stored = fixtures::WriteJpeg(recipe, photoLike);
        const QSize decoded(recipe.width * c.eighths / 8, recipe.height * c.eighths / 8);
        const auto decode = [&](int orientation) {
            const auto exif = static_cast<ExifOrientation>(orientation);
            // Asks for the size the DCT scale itself gives, as it stands once upright. Any other
            // size would call for resampling after the decode, and the exact comparison below
            // would no longer test the turning alone.
            const DrawTarget exactly{UprightSize(decoded, exif), {Scaling::Proportional, false}};
            return DecodeJpeg(fixtures::WithExifOrientation(stored, orientation), exactly).picture.pixels;
        };
        const QImage upright = decode(1);
        // Confirms that the decoder chose the intended scale; otherwise the comparisons that
        // follow would run at another scale than the case names.
        ASSERT_EQ(upright.size(), decoded) << c.name;
        for (int orientation = 2; orientation <= 8; ++orientation) {
            const QImage expected = ApplyOrientation(upright, static_cast<ExifOrientation>(orientation));
            // Compared pixel for pixel with no tolerance: both sides come from the same stored
            // coefficients, and turning only moves pixels.
            EXPECT_EQ(decode(orientation), expected) << c.name << ", orientation " << orientation;
        }
    }
}

TEST(DctScaleTest, SmallestScaleCoveringTheDrawnSize)
{
    struct Case { const char* name; QSize stored, wanted; qint64 cap; int eighths; };
    // The scale is the smallest number of eighths that covers the drawn size. 4000 by 3000 at 2/8
    // is 1000 by 750, too small for 1440 by 1080; 3/8 gives 1500 by 1125. 3144 / 8 is exactly 393,
    // so asking for 394 moves up to 2. The result stops at 8 for larger views. In the last case
    // 4/8 would be 49.9 million pixels and 3/8 is 28.1 million, so the cap outranks the size
    // wanted.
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
    // Exactly an eighth of 800 by 600. At that scale an 8 by 8 block of a component stored at full
    // resolution becomes one pixel, taken from its DC coefficient, so most of the AC data has no
    // effect.
    const DrawTarget small{{100, 75}, {Scaling::Proportional, true}};
    const LoadResult expected = DecodeJpeg(baseline, small);
    const LoadResult actual = DecodeJpeg(progressive, small);
    ASSERT_TRUE(actual.ok());
    EXPECT_EQ(actual.picture.pixels, expected.picture.pixels);

    // Cut short after its first scans, the picture still comes out whole.
    const qsizetype secondAcScan = progressive.indexOf("\xFF\xDA", progressive.indexOf("\xFF\xDA") + 2);
    // The inner search finds the first start-of-scan marker and the outer one starts two bytes
    // later, so it stops at the second. The view ends just before that marker and holds a single
    // scan.
    const LoadResult truncated = DecodeJpeg(QByteArrayView(progressive).first(secondAcScan), small);
    ASSERT_TRUE(truncated.ok());
    EXPECT_EQ(truncated.picture.pixels.size(), QSize(100, 75));
}

// A comment segment of `length` bytes in all, put right after the start of the image.
QByteArray WithCommentBefore(const QByteArray& jpeg, qsizetype length)
{
    // The segment is filled first and its four leading bytes are then overwritten, so `length`
    // must be at least 4. The two-byte length field limits it to 65537.
    QByteArray comment(length, 'z');
    comment[0] = char(0xFF);
    comment[1] = char(JPEG_COM);
    // The length is stored high byte first and counts itself but not the marker, hence the 2 taken
    // off. For 1000 bytes in all it is 998, stored as 03 E6.
    comment[2] = char((length - 2) >> 8);
    comment[3] = char((length - 2) & 0xFF);
    // The two bytes of the start-of-image marker must stay in front, or the data is no longer a
    // JPEG file.
    return jpeg.first(2) + comment + jpeg.sliced(2);
}

TEST_F(PictureFileTest, SmallViewsOfProgressiveFilesWhereverTheirScansFall)
{
    // Files are read 64 KB at a time: each scan that begins in the first
    // read is moved across its end, byte by byte around it.
    const QByteArray baseline = fixtures::WritePhotoLikeJpeg(800, 600, false, 7);
    const QByteArray progressive = fixtures::WritePhotoLikeJpeg(800, 600, true, 7);
    const DrawTarget small{{100, 75}, {Scaling::Proportional, true}};
    const QImage expected = DecodeJpeg(baseline, small).picture.pixels;
    constexpr qsizetype kFirstRead = 64 * 1024;
    // Stopping 64 bytes short of the boundary keeps the comment valid: with at most 33 bytes left
    // before the end, it is still more than 31 bytes long.
    for (qsizetype scan = progressive.indexOf("\xFF\xDA"); scan >= 0 && scan < kFirstRead - 64;
         scan = progressive.indexOf("\xFF\xDA", scan + 2)) {
        // The comment pushes the scan marker to 65536 - `before`. With 1 the marker itself is
        // split, with 3 its length field; a scan header of one component is 10 bytes long, so 9,
        // 10 and 11 end the read just inside, at and just past its end.
        for (qsizetype before : {1, 2, 3, 4, 5, 9, 10, 11, 31, 32, 33}) {
            SCOPED_TRACE(testing::Message() << "scan at " << scan << ", " << before << " bytes before the end");
            const LoadResult result = LoadBoth(WithCommentBefore(progressive, kFirstRead - before - scan), small);
            ASSERT_TRUE(result.ok());
            EXPECT_EQ(result.picture.pixels, expected);
        }
    }
}

// The two counts add up to the scans in the file. They are filled by position, so the order of the
// fields matters.
struct ScansRead {
    int read;
    int leftOut;
};

// Reads the whole of `jpeg` as the decoder does, with the later scans of
// `leftOut` left out.
ScansRead ReadScans(const QByteArray& jpeg, const ComponentIds& leftOut)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before the decompressor is created, because creating it
    // can already report an error. The standard manager ends the process on a fatal error, so the
    // data given here has to be decodable.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    ReadJpegFrom(&cinfo, {nullptr, jpeg});
    jpeg_read_header(&cinfo, TRUE);
    LeaveOutLaterScansOf(&cinfo, leftOut);
    // Has to follow jpeg_read_header, which resets the decoding parameters to their defaults. In
    // buffered mode jpeg_start_decompress returns without reading the scans, and the loop below
    // takes them in one after another.
    cinfo.buffered_image = TRUE;
    jpeg_start_decompress(&cinfo);
    while (jpeg_consume_input(&cinfo) != JPEG_REACHED_EOI) {
    }
    // Both counts live in the decompressor and must be read before it is destroyed.
    const ScansRead scans{cinfo.input_scan_number, LeftOutScans(&cinfo)};
    // Leaving scans out must not look like damaged data to libjpeg.
    EXPECT_EQ(errors.num_warnings, 0);
    jpeg_destroy_decompress(&cinfo);
    return scans;
}

TEST(JpegSourceTest, LeavesOutTheLaterScansOfTheComponentsNamed)
{
    // Ten scans, as libjpeg writes a progressive photograph: of the luma
    // (component 1), four carry later coefficients.
    const QByteArray progressive = fixtures::WritePhotoLikeJpeg(320, 240, true, 7);
    struct Case { const char* name; ComponentIds leftOut; ScansRead expected; };
    // Bit n of the set stands for component n: 0b10 is the luma, 0b1110 components 1 to 3. The
    // luma loses 4 of 10 scans; the two chroma components lose 4 more between them, which leaves
    // the 2 DC scans. Naming component 9 changes nothing.
    const Case cases[] = {
        {"none", ComponentIds(), {10, 0}},
        {"the luma's", ComponentIds(0b10), {6, 4}},
        {"every component's", ComponentIds(0b1110), {2, 8}},
        {"a component not in the frame", ComponentIds(1 << 9), {10, 0}},
    };
    for (const Case& c : cases) {
        const ScansRead scans = ReadScans(progressive, c.leftOut);
        EXPECT_EQ(scans.read, c.expected.read) << c.name;
        EXPECT_EQ(scans.leftOut, c.expected.leftOut) << c.name;
    }
}

TEST(WholeDecodeTest, RefusesWhatAViewShowsOfADamagedFile)
{
    const QByteArray baseline = fixtures::WritePhotoLikeJpeg(800, 600, false, 7);
    const QByteArray progressive = fixtures::WritePhotoLikeJpeg(800, 600, true, 7);
    JpegRecipe restarts;
    restarts.restartInterval = 1;
    const DrawTarget small{{100, 75}, {Scaling::Proportional, true}};
    struct Case { const char* name; QByteArray bytes; int code; };
    // These are libjpeg warnings, not errors: libjpeg carries on after them and fills in what is
    // missing, so a caller learns of the damage only by looking at the warning.
    const Case cases[] = {
        {"truncated", baseline.left(baseline.size() / 2), JWRN_JPEG_EOF},
        {"progressive cut after its first scans",
         progressive.left(progressive.indexOf("\xFF\xDA", progressive.indexOf("\xFF\xDA") + 2)), JWRN_JPEG_EOF},
        {"damaged restart marker", DamagedRestartMarker(QuarterJpeg(restarts)), JWRN_MUST_RESYNC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows first that the damage is mild enough for a view, so the refusal below comes from
        // the stricter decode and not from unreadable data.
        EXPECT_TRUE(DecodeJpeg(c.bytes, small).ok());
        const JpegPhoto whole = DecodeWholeJpeg({nullptr, c.bytes}, small);
        EXPECT_EQ(whole.header.messageCode, c.code);
        EXPECT_TRUE(whole.picture.isNull());
    }
    // The same progressive file uncut is accepted, which ties the refusals above to the damage.
    EXPECT_TRUE(DecodeWholeJpeg({nullptr, progressive}, small).ok());
}

} // namespace
} // namespace zelanor::picture
