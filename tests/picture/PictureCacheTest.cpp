// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureCache.h"

#include "picture/DecodeMemory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include "support/FileTricks.h"
#include "tools/fixtures/JpegFixtures.h"

#include <functional>

using namespace zelanor::picture;
using namespace zelanor::test_support;
using zelanor::fixtures::WriteFile;
using zelanor::fixtures::WritePhotoLikeJpeg;

namespace {

// Taller than a 4:3 picture needs, so the width decides the drawn size of the 800 by 600
// photographs used below.
const DrawTarget ViewTarget{QSize(393, 480), {Scaling::Proportional, true}};

// Gives each test a temporary directory of its own, deleted with the fixture. A cache declared in
// a test body is destroyed before that, so its directory is still there while it shuts down.
class PictureCacheTest : public ::testing::Test {
protected:
    // Writing to a name already used replaces that file, which some tests rely on to change a
    // photograph behind the cache's back. The check is an EXPECT because ASSERT cannot be used in
    // a function that returns a value.
    QString WritePhoto(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "JPEG", 95));
        return path;
    }

    // Needs a picture with pixels, so callers assert that the load succeeded first. The centre of
    // a flat picture is free of edge effects from scaling.
    static QColor CentreColour(const LoadResult& result)
    {
        const QImage& pixels = result.picture.pixels;
        return pixels.pixelColor(pixels.width() / 2, pixels.height() / 2);
    }

    QTemporaryDir dir;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Overwrites the file in place, so the path keeps naming the same file, unlike a rename. A failed
// ASSERT leaves this helper but not the test that called it. The file is closed on return, so its
// new content is there for the next reader.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The two ways of asking for pictures before they are shown.
struct DecodeAheadRoad {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*ask)(PictureCache&, const QString&, const DrawTarget&);
};
// Both entries wait for the workers before they return, so a test may check Contains straight away
// and run the same steps for either road.
const DecodeAheadRoad kDecodeAheadRoads[] = {
    {"decoded ahead", [](PictureCache& cache, const QString& path, const DrawTarget& target) {
         cache.Prefetch(path, target);
         cache.WaitForPrefetches();
     }},
    {"decoded to be shown soon", [](PictureCache& cache, const QString& path, const DrawTarget& target) {
         cache.DecodeSoon({{path, target}});
         cache.WaitForPrefetches();
     }},
};

// JPEG does not keep colours exactly, so each channel may be off by up to 11. Pure blue against
// (3, 0, 250) passes, while the red, green and blue of these tests stay far apart.
bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
}

} // namespace

TEST_F(PictureCacheTest, PrefetchedPictureIsServedAndMatchesAPlainLoad)
{
    PictureCache cache;
    const QString path = WritePhoto("1.jpg", QSize(800, 600), Qt::red);
    cache.Prefetch(path, ViewTarget);
    cache.WaitForPrefetches();
    ASSERT_TRUE(cache.Contains(path, ViewTarget));
    // A picture is kept for one path and one target together: the same file at another size counts
    // as not there.
    EXPECT_FALSE(cache.Contains(path, DrawTarget{QSize(1920, 1080), ViewTarget.fit}));

    const LoadResult cached = cache.Load(path, ViewTarget);
    // The plain load goes round the cache and gives the reference. The pixels are compared
    // exactly, so decoding ahead may not trade quality for speed.
    const LoadResult plain = LoadPictureFile(path, ViewTarget);
    ASSERT_TRUE(cached.ok());
    EXPECT_EQ(cached.picture.naturalSize, plain.picture.naturalSize);
    EXPECT_EQ(cached.picture.pixels, plain.picture.pixels);
}

TEST_F(PictureCacheTest, ChangedFileIsDecodedAgain)
{
    PictureCache cache;
    const QString path = WritePhoto("1.jpg", QSize(800, 600), Qt::red);
    cache.Prefetch(path, ViewTarget);
    cache.WaitForPrefetches();

    // Same path, other content. The cache is not told, so Load has to notice the change by itself.
    WritePhoto("1.jpg", QSize(640, 640), Qt::blue);
    const LoadResult result = cache.Load(path, ViewTarget);
    ASSERT_TRUE(result.ok());
    // The old picture was 800 by 600, so the natural size alone would already give away a stale
    // entry; the colour confirms that the pixels are new too.
    EXPECT_EQ(result.picture.naturalSize, QSize(640, 640));
    EXPECT_TRUE(Near(CentreColour(result), Qt::blue));
}

TEST_F(PictureCacheTest, FileThatTurnsBadAfterPrefetchGivesItsErrorOnLoad)
{
    struct Case { const char* name; std::function<void(const QString&)> spoil; const char* errorStart; };
    const Case cases[] = {
        {"removed", [](const QString& p) { QFile::remove(p); }, "Cannot open file \""},
        {"overwritten with text",
         [](const QString& p) {
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("not a photograph");
         },
         "JPEG error #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own cache and file, so nothing decoded for one can answer for another.
        PictureCache cache;
        const QString path = WritePhoto(QStringLiteral("%1.jpg").arg(c.name), QSize(800, 600), Qt::green);
        cache.Prefetch(path, ViewTarget);
        cache.WaitForPrefetches();
        // Spoiled only after the prefetch has finished, so a good picture had been decoded by the
        // time the file went bad.
        c.spoil(path);
        const LoadResult result = cache.Load(path, ViewTarget);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.error.startsWith(QLatin1String(c.errorStart))) << result.error.toStdString();
        // Beyond the opening words, the full text must equal that of a load without the cache:
        // having been prefetched must not change what is reported.
        EXPECT_EQ(result.error, LoadPictureFile(path, ViewTarget).error);
    }
}

TEST_F(PictureCacheTest, FailedPrefetchLeavesNothingBehind)
{
    PictureCache cache;
    const QString missing = dir.filePath("missing.jpg");
    QFile bad(dir.filePath("bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("garbage");
    // Closed before the prefetch so that the text has been written out when a worker opens the
    // path.
    bad.close();

    cache.Prefetch(missing, ViewTarget);
    cache.Prefetch(bad.fileName(), ViewTarget);
    cache.WaitForPrefetches();
    EXPECT_FALSE(cache.Contains(bad.fileName(), ViewTarget));
    // Covers both requests at once: neither the missing file nor the unreadable one may take up
    // any of the budget.
    EXPECT_EQ(cache.CachedBytes(), 0);
    // A failed prefetch must not be taken for an answer: the later Load still reports the error of
    // the missing file.
    EXPECT_TRUE(cache.Load(missing, ViewTarget).error.startsWith(QLatin1String("Cannot open file")));
}

TEST_F(PictureCacheTest, OldestPicturesLeaveFirstWhenTheBudgetIsFull)
{
    const DrawTarget full{QSize(), {Scaling::Natural, false}};
    // Drawn at its natural size, a 200 by 200 picture takes 4 bytes a pixel, 160000 bytes. The
    // budget of 320000 holds exactly two, so the third has to push one out.
    const qint64 onePicture = qint64(200) * 200 * 4;
    PictureCache cache(onePicture * 2);
    const QString a = WritePhoto("a.jpg", QSize(200, 200), Qt::red);
    const QString b = WritePhoto("b.jpg", QSize(200, 200), Qt::green);
    const QString c = WritePhoto("c.jpg", QSize(200, 200), Qt::blue);

    ASSERT_TRUE(cache.Load(a, full).ok());
    ASSERT_TRUE(cache.Load(b, full).ok());
    ASSERT_TRUE(cache.Load(a, full).ok());  // a is now the most recently used
    // Loading c needs room for one picture. Since a was loaded again, b has gone unused the
    // longest and leaves, although a was the first to come in.
    ASSERT_TRUE(cache.Load(c, full).ok());
    EXPECT_TRUE(cache.Contains(a, full));
    EXPECT_FALSE(cache.Contains(b, full));
    EXPECT_TRUE(cache.Contains(c, full));
    EXPECT_LE(cache.CachedBytes(), onePicture * 2);
}

TEST_F(PictureCacheTest, EndsPromptlyWithManyDecodesQueued)
{
    const QString path = WritePhoto("big.jpg", QSize(3000, 2000), Qt::yellow);
    {
        // The inner scope ends the cache while requests are still queued, and the last line of the
        // test is reached only once its destructor has returned.
        PictureCache cache;
        // Each width makes a different target, so these are a thousand separate requests for one
        // large file, not repeats of a single one.
        for (int w = 100; w < 1100; ++w)
            cache.Prefetch(path, DrawTarget{QSize(w, w), ViewTarget.fit});
    }
    SUCCEED();
}

TEST_F(PictureCacheTest, CancelledPrefetchesAreNeverDecoded)
{
    const QString path = dir.filePath(QStringLiteral("big.jpg"));
    ASSERT_TRUE(WriteFile(path, WritePhotoLikeJpeg(3000, 2000, true, 1)));
    PictureCache cache;
    const auto target = [](int w) { return DrawTarget{QSize(w, w), ViewTarget.fit}; };
    {
        // The whole budget taken here, as by a large picture shown: the decode
        // ahead under way waits for room while the rest are asked for and
        // cancelled, however slow asking is (a file's identity under Wine)
        // or busy the computer.
        const DecodeMemory::Reservation shown(DecodeMemory::Shared(), DecodeMemory::DefaultBudgetBytes + 1);
        // Two hundred different targets of one file. This thread is not marked as a worker, so its
        // reservation above did not wait, while a worker's decode has to.
        for (int w = 100; w < 300; ++w)
            cache.Prefetch(path, target(w));
        // Cancelled while the budget is still taken. The end of the block then gives the room back
        // and lets a decode that was waiting go on.
        cache.CancelPending();
    }
    // Must stay outside the block: inside, it would wait for a decode that itself waits for the
    // reservation to end.
    cache.WaitForPrefetches();
    int decoded = 0;
    for (int w = 100; w < 300; ++w)
        decoded += cache.Contains(path, target(w)) ? 1 : 0;
    EXPECT_LE(decoded, 1);  // only the one under way when the rest were cancelled

    // Asked for again, a cancelled one is decoded.
    cache.Prefetch(path, target(299));
    cache.WaitForPrefetches();
    EXPECT_TRUE(cache.Contains(path, target(299)));
}

TEST_F(PictureCacheTest, PrefetchOnlyKeepsTheWantedAndForgetsTheRest)
{
    PictureCache cache;
    const QString a = WritePhoto("a.jpg", QSize(800, 600), Qt::red);
    const QString b = WritePhoto("b.jpg", QSize(800, 600), Qt::green);
    const QString c = WritePhoto("c.jpg", QSize(800, 600), Qt::blue);
    ASSERT_TRUE(cache.Load(a, ViewTarget).ok());
    ASSERT_TRUE(cache.Load(b, ViewTarget).ok());
    // Both pictures have the same size and target, so half the total is the cost of one.
    const qint64 one = cache.CachedBytes() / 2;

    // The list covers the three situations: a is cached but not wanted and is dropped, b is cached
    // and stays, c is new and is decoded.
    cache.PrefetchOnly({{b, ViewTarget}, {c, ViewTarget}});
    cache.WaitForPrefetches();
    EXPECT_FALSE(cache.Contains(a, ViewTarget));
    EXPECT_TRUE(cache.Contains(b, ViewTarget));
    EXPECT_TRUE(cache.Contains(c, ViewTarget));
    // Two pictures' worth in all shows that the memory of a was given back and that b was not
    // stored twice.
    EXPECT_EQ(cache.CachedBytes(), 2 * one);
}

// A file that can no longer be read gives the error of a plain load, however
// its picture was decoded before.
TEST_F(PictureCacheTest, FileMadeUnreadableAfterDecodingGivesPermissionDenied)
{
    if (!AsOrdinaryUser::Works())
        GTEST_SKIP() << "permission bits do not take reading away here";
    // A temporary directory is normally closed to other users. Opening it to rwxr-xr-x makes sure
    // that the refusal below comes from the file's own permissions and not from the way to it.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                      | QFile::ExeOther));
    for (const DecodeAheadRoad& road : kDecodeAheadRoads) {
        SCOPED_TRACE(road.name);
        PictureCache cache;
        const QString path = WritePhoto(QStringLiteral("%1.jpg").arg(road.name), QSize(800, 600), Qt::green);
        road.ask(cache, path, ViewTarget);
        ASSERT_TRUE(cache.Contains(path, ViewTarget));
        // Done after the decode, so the cache holds a good picture of a file that can no longer be
        // opened.
        ASSERT_TRUE(QFile::setPermissions(path, {}));

        // Comes after the file is written and its permissions are changed, and lasts to the end of
        // the round, so that both the cached and the plain load run under it.
        const AsOrdinaryUser user;
        const LoadResult result = cache.Load(path, ViewTarget);
        // Compared as std::string so that a failure prints readable text. The message shows the
        // path with the platform's own separators.
        EXPECT_EQ(result.error.toStdString(),
                  QStringLiteral("Cannot open file \"%1\". Permission denied.").arg(QDir::toNativeSeparators(path)).toStdString());
        EXPECT_EQ(result.error.toStdString(), LoadPictureFile(path, ViewTarget).error.toStdString());
    }
}

// A photograph replaced by another of the same size with the old
// modification time kept, as cp -p and rsync -t do, shows the new one.
TEST_F(PictureCacheTest, ReplacementWithItsModificationTimeKeptIsDecodedAgain)
{
    struct Case {
        const char* name;
        std::function<void(const QString& path, const QByteArray& bytes)> replace;
    };
    // Writing in place keeps the same file under the path; renaming puts a different file there.
    // The cache has to notice either one.
    const Case cases[] = {
        {"written over in place (cp -p)", [](const QString& path, const QByteArray& bytes) { WriteAll(path, bytes); }},
        {"renamed over from a copy (rsync -t)",
         [](const QString& path, const QByteArray& bytes) {
             // The copy lies beside the original so that the rename stays within one file system.
             // It gets the old modification time before it takes over the path, so the path never
             // shows a newer one.
             const QString copy = path + QStringLiteral(".partial");
             WriteAll(copy, bytes);
             ASSERT_TRUE(SetModificationTime(copy, TimesOf(path).modified));
             ASSERT_TRUE(ReplaceByRenaming(copy, path));
         }},
    };
    for (const DecodeAheadRoad& road : kDecodeAheadRoads) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ", " + c.name);
            PictureCache cache;
            const QString path = WritePhoto(QStringLiteral("old.jpg"), QSize(800, 600), Qt::red);
            QByteArray replacement = ReadAll(WritePhoto(QStringLiteral("new.jpg"), QSize(800, 600), Qt::blue));
            QByteArray old = ReadAll(path);
            // Bytes after the end of the picture are never read: both files
            // are made the same length.
            old.append(std::max<qsizetype>(0, replacement.size() - old.size()), '\0');
            // At most one of the two appends adds anything. With 9000 old bytes and 9400 new ones,
            // the old file grows by 400 and this line, seeing the new length, adds none.
            replacement.append(std::max<qsizetype>(0, old.size() - replacement.size()), '\0');
            WriteAll(path, old);
            road.ask(cache, path, ViewTarget);
            ASSERT_TRUE(cache.Contains(path, ViewTarget));

            // Taken after the decode, so these are the times the file had when its picture was
            // cached.
            const FileTimes before = TimesOf(path);
            c.replace(path, replacement);
            // Writing in place has just set a new modification time; this puts the old one back,
            // as the copying tools do.
            ASSERT_TRUE(SetModificationTime(path, before.modified));
            // The change time moves on with the clock's next tick.
            while (TimesOf(path).changed == before.changed) {
                QThread::msleep(1);
                ASSERT_TRUE(SetModificationTime(path, before.modified));
            }
            // Together with the size below, this proves the setup: neither the modification time
            // nor the length gives the replacement away, so a cache that compared just those would
            // show the old red picture.
            ASSERT_EQ(TimesOf(path).modified, before.modified);
            ASSERT_EQ(QFileInfo(path).size(), old.size());

            const LoadResult result = cache.Load(path, ViewTarget);
            ASSERT_TRUE(result.ok());
            EXPECT_TRUE(Near(CentreColour(result), Qt::blue));
        }
    }
}

// The pictures of one question decoded together give, in each Load, exactly
// what a plain load gives: the picture or its error text.
TEST_F(PictureCacheTest, PicturesDecodedTogetherMatchPlainLoads)
{
    const QString good = WritePhoto("good.jpg", QSize(1600, 1200), Qt::red);
    const QString missing = dir.filePath("missing.jpg");
    const QString broken = dir.filePath("broken.jpg");
    WriteAll(broken, "not a photograph");
    const QString other = WritePhoto("other.jpg", QSize(600, 900), Qt::blue);
    const QString second = WritePhoto("second.jpg", QSize(1600, 1200), Qt::green);
    // Beside small ones, it outlasts the rest: the workers are left alone.
    const QString progressive = dir.filePath("progressive.jpg");
    ASSERT_TRUE(WriteFile(progressive, WritePhotoLikeJpeg(1600, 1200, true, 7)));
    // Each list mixes files that decode with files that fail, so an error in one request must not
    // disturb its neighbours or end up under another path.
    const std::vector<PictureCache::Request> questions[] = {
        {{good, ViewTarget}, {missing, ViewTarget}, {broken, ViewTarget}, {other, ViewTarget}, {second, ViewTarget}},
        {{other, ViewTarget}, {progressive, ViewTarget}, {broken, ViewTarget}},
    };

    for (const auto& question : questions) {
        // Without the wait, Load may come while decodes are still queued or under way; with it,
        // they have finished. The answers must be the same in both.
        for (const bool waitForWorkers : {false, true}) {
            SCOPED_TRACE(waitForWorkers ? "after the workers" : "beside the workers");
            SCOPED_TRACE(question.size() == 5 ? "the user-interface thread helps" : "the workers alone");
            PictureCache cache;
            // The whole list goes in with one call, since the test is about pictures decoded as a
            // group.
            cache.DecodeSoon(question);
            if (waitForWorkers)
                cache.WaitForPrefetches();
            for (const PictureCache::Request& request : question) {
                SCOPED_TRACE(request.path.toStdString());
                const LoadResult result = cache.Load(request.path, request.target);
                const LoadResult plain = LoadPictureFile(request.path, request.target);
                // For the missing and the broken file the error text is what counts, while for
                // good ones both texts are empty and the size and pixels decide. Comparing all
                // three leaves no case unchecked.
                EXPECT_EQ(result.error.toStdString(), plain.error.toStdString());
                EXPECT_EQ(result.picture.naturalSize, plain.picture.naturalSize);
                EXPECT_EQ(result.picture.pixels, plain.picture.pixels);
            }
        }
    }
}
