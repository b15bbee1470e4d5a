// SPDX-License-Identifier: GPL-3.0-or-later

// Opening picture files: what is refused before decoding, and how.

#include "picture/PictureFileFixture.h"

#include <QDir>
#include <QFile>

#include "support/FileTricks.h"

#include <gtest/gtest.h>

namespace zelanor::picture {
namespace {

using test_support::MakeDanglingLink;
using test_support::MakeFifo;

// Calls LoadPictureFile on paths in the fixture's temporary directory and compares the whole error
// text. Paths that cannot be opened, a relative path and files with the wrong extension each take
// their own route to an error. The last test ends with a load that succeeds, to show that the
// extension is matched without regard to case.
TEST_F(PictureFileTest, OpenFailuresNameTheFileAndTheReason)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.jpg")));
    // Only where the system has them.
    const bool links = MakeDanglingLink(PathOf(QStringLiteral("gone.jpg")), PathOf(QStringLiteral("dangling.jpg")));
    // A blocking open of a FIFO for reading waits until a writer appears, so a loader that opened
    // it that way would hang here instead of reporting an error.
    const bool fifos = MakeFifo(PathOf(QStringLiteral("pipe.jpg")));

    struct Case { const char* name; const char* file; const char* reason; bool made; };
    const Case cases[] = {
        {"missing", "missing.jpg", "No such file or directory.", true},
        {"directory", "folder.jpg", "Is a directory.", true},
        {"dangling link", "dangling.jpg", "No such file or directory.", links},
        {"FIFO without a writer", "pipe.jpg", "Not a regular file.", fifos},
    };
    for (const Case& c : cases) {
        if (!c.made)
            continue;
        const QString path = PathOf(QString::fromUtf8(c.file));
        const LoadResult result = LoadPictureFile(path, kCentreView);
        EXPECT_EQ(result.error, QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), QString::fromUtf8(c.reason)))
            << c.name;
        EXPECT_TRUE(result.picture.isNull()) << c.name;
    }
}

TEST_F(PictureFileTest, RelativePathIsShownAbsolute)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const LoadResult result = LoadPictureFile(QStringLiteral("obr/0/0.jpg"), kCentreView);
    // The current directory belongs to the whole process, so it is put back before the result is
    // checked and later tests do not inherit it.
    QDir::setCurrent(previous);
    EXPECT_EQ(result.error,
              QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                  .arg(QDir::toNativeSeparators(dir_.path() + QStringLiteral("/obr/0/0.jpg"))));
}

TEST_F(PictureFileTest, UnknownExtensionsAreRefused)
{
    // Each file gets the same valid JPEG bytes, so the name alone decides. Even .jpeg is refused,
    // and a name without a dot is reported as "(.)".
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

} // namespace
} // namespace zelanor::picture
