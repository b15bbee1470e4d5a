// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/DecodeWork.h"

#include "tools/fixtures/JpegFixtures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace zelanor::picture;
using namespace zelanor::fixtures;

// A progressive photograph drawn larger than an eighth counts four times its
// bytes, whatever comes before its frame; anything else counts its bytes, and
// a file that does not open nothing.
TEST(DecodeWorkTest, ProgressivePhotographsDrawnLargerThanAnEighthCountFourTimesTheirBytes)
{
    const QTemporaryDir dir;
    // Both have the same size and seed, so the two files differ in their coding and not in what
    // they show.
    const QByteArray baseline = WritePhotoLikeJpeg(320, 240, false, 1);
    const QByteArray progressive = WritePhotoLikeJpeg(320, 240, true, 1);
    const DrawTarget fullSize;
    // An eighth of 320 x 240 is exactly 40 x 30. The next target is one pixel larger each way, the
    // first size an eighth no longer covers.
    const DrawTarget eighth{{40, 30}, {Scaling::Proportional, true}};
    const DrawTarget aLittleMore{{41, 31}, {Scaling::Proportional, true}};
    struct Case {
        const char* name;
        QByteArray bytes;
        DrawTarget target;
        int factor;
    };
    // The damaged rows must end in the plain byte count without reading past the data. The cut
    // inside the frame keeps the two marker bytes and three more. In the row with length 1, the FF
    // C2 that follows must not be taken for a progressive frame, since the segment before it is
    // invalid.
    const Case cases[] = {
        {"baseline", baseline, fullSize, 1},
        {"progressive", progressive, fullSize, 4},
        {"progressive with EXIF", WithExifOrientation(progressive, 6), fullSize, 4},
        {"baseline with EXIF", WithExifOrientation(baseline, 6), fullSize, 1},
        {"progressive drawn at an eighth", progressive, eighth, 1},
        {"progressive drawn a little larger", progressive, aLittleMore, 4},
        {"progressive cut before its frame", progressive.left(30), fullSize, 1},
        {"progressive cut in its frame", progressive.left(progressive.indexOf("\xFF\xC2") + 5), fullSize, 1},
        {"segment length running past the end", QByteArray::fromHex("ffd8ffe1ffff0000"), fullSize, 1},
        {"segment length below its own two bytes", QByteArray::fromHex("ffd8ffe10001ffc2"), fullSize, 1},
        {"no JPEG", "GIF89a and more", fullSize, 1},
        {"empty", QByteArray(), fullSize, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".jpg"));
        ASSERT_TRUE(WriteFile(path, c.bytes));
        EXPECT_EQ(EstimatedDecodeWork(path, c.target), c.bytes.size() * c.factor);
    }
    // A missing file and a folder both count 0, the same as an empty file, so the caller gets a
    // number and no error.
    EXPECT_EQ(EstimatedDecodeWork(dir.filePath(QStringLiteral("missing.jpg")), fullSize), 0);
    EXPECT_EQ(EstimatedDecodeWork(dir.path(), fullSize), 0);
}

// Whether the user-interface thread should leave a question's decodes to the
// workers: only when the longest outlasts the rest shared among the others.
TEST(DecodeWorkTest, OneDecodeOutlastsTheRestOnlyWhenLongerThanTheOthersShared)
{
    struct Case {
        const char* name;
        std::vector<std::int64_t> works;
        int workers;
        bool outlasts;
    };
    // The limit is inclusive: on two cores 200 against 110 + 90 outlasts the rest, and 199 does
    // not. With six equal photographs on four cores, the other 500 shared among three is about
    // 167, more than 100. One core or a single picture gives false, however long the decode is.
    const Case cases[] = {
        {"three equal photographs on two cores", {100, 100, 100}, 2, false},
        {"a progressive one beside two baseline on two cores", {400, 110, 90}, 2, true},
        {"just as long as the other two together", {200, 110, 90}, 2, true},
        {"a little shorter than the other two", {199, 110, 90}, 2, false},
        {"the same on four cores", {400, 110, 90}, 4, true},
        {"six equal photographs on four cores", {100, 100, 100, 100, 100, 100}, 4, false},
        {"one core", {400, 110, 90}, 1, false},
        {"one picture", {400}, 2, false},
        {"nothing to decode", {}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneDecodeOutlastsTheRest(c.works, c.workers), c.outlasts);
    }
}
