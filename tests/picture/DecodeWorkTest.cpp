// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/DecodeWork.h"

#include "tools/fixtures/JpegFixtures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace zelanor::picture;
using namespace zelanor::fixtures;

// A progressive photograph counts four times its bytes, whatever comes before
// its frame; anything that is no JPEG frame counts its bytes, and a file that
// does not open nothing.
TEST(DecodeWorkTest, ProgressivePhotographsCountFourTimesTheirBytes)
{
    const QTemporaryDir dir;
    const QByteArray baseline = WritePhotoLikeJpeg(320, 240, false, 1);
    const QByteArray progressive = WritePhotoLikeJpeg(320, 240, true, 1);
    struct Case {
        const char* name;
        QByteArray bytes;
        int factor;
    };
    const Case cases[] = {
        {"baseline", baseline, 1},
        {"progressive", progressive, 4},
        {"progressive with EXIF", WithExifOrientation(progressive, 6), 4},
        {"baseline with EXIF", WithExifOrientation(baseline, 6), 1},
        {"progressive cut before its frame", progressive.left(30), 1},
        {"segment length running past the end", QByteArray::fromHex("ffd8ffe1ffff0000"), 1},
        {"segment length below its own two bytes", QByteArray::fromHex("ffd8ffe10001ffc2"), 1},
        {"no JPEG", "GIF89a and more", 1},
        {"empty", QByteArray(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".jpg"));
        ASSERT_TRUE(WriteFile(path, c.bytes));
        EXPECT_EQ(EstimatedDecodeWork(path), c.bytes.size() * c.factor);
    }
    EXPECT_EQ(EstimatedDecodeWork(dir.filePath(QStringLiteral("missing.jpg"))), 0);
    EXPECT_EQ(EstimatedDecodeWork(dir.path()), 0);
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
