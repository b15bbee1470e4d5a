// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureStore.h"

#include <gtest/gtest.h>

namespace zelanor::picture {
namespace {

// Exercises PictureStore, which keeps pictures under a key of path, draw target and file identity
// within a budget of bytes. One test varies a single part of the key at a time and expects a
// separate entry. The other fills a small store and checks which entries leave, and that Find
// affects that order while Contains does not. Both use the base values and helpers defined here.
const DrawTarget kView{QSize(393, 480), {Scaling::Proportional, true}};
// Designated initialisers must follow the order in which FileIdentity declares its fields, so
// reordering that struct breaks this line.
const FileIdentity kFile{.device = 1, .inode = 2, .size = 3, .modifiedNanoseconds = 4, .changedNanoseconds = 5};

PictureKey KeyOf(const QString& absolutePath, const DrawTarget& target = kView, const FileIdentity& file = kFile)
{
    return {{absolutePath, target}, file};
}

// A picture of 100 pixels: 400 bytes.
Picture SmallPicture(QColor colour = Qt::red)
{
    QImage pixels(10, 10, QImage::Format_RGB32);
    pixels.fill(colour);
    return {pixels, pixels.size()};
}

// Must change together with the size used in SmallPicture, since the budgets and expected byte
// totals are multiples of it.
constexpr qint64 kOnePicture = 400;

TEST(PictureStoreTest, KeyDifferingInAnyPartIsAnotherEntry)
{
    const PictureKey stored = KeyOf(QStringLiteral("/obr/0/1.jpg"));
    // Copies kFile and lets the caller alter one field; path and view stay those of the stored
    // key, so a lookup that ignored that field would find the stored picture.
    const auto withFile = [](auto change) {
        FileIdentity file = kFile;
        change(file);
        return KeyOf(QStringLiteral("/obr/0/1.jpg"), kView, file);
    };
    struct Case { const char* name; PictureKey key; };
    const Case cases[] = {
        {"another path", KeyOf(QStringLiteral("/obr/2/1.jpg"))},
        {"another view width", KeyOf(QStringLiteral("/obr/0/1.jpg"), {QSize(394, 480), kView.fit})},
        {"another view height", KeyOf(QStringLiteral("/obr/0/1.jpg"), {QSize(393, 481), kView.fit})},
        {"full size", KeyOf(QStringLiteral("/obr/0/1.jpg"), {QSize(), kView.fit})},
        {"stretched", KeyOf(QStringLiteral("/obr/0/1.jpg"), {kView.viewSize, {Scaling::Stretch, true}})},
        {"not centred", KeyOf(QStringLiteral("/obr/0/1.jpg"), {kView.viewSize, {Scaling::Proportional, false}})},
        {"another device", withFile([](FileIdentity& f) { ++f.device; })},
        {"another inode", withFile([](FileIdentity& f) { ++f.inode; })},
        {"another size", withFile([](FileIdentity& f) { ++f.size; })},
        {"modified", withFile([](FileIdentity& f) { ++f.modifiedNanoseconds; })},
        {"changed", withFile([](FileIdentity& f) { ++f.changedNanoseconds; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps earlier entries out of the lookups, and room for ten
        // pictures means that neither of the two is pushed out.
        PictureStore store(10 * kOnePicture);
        store.Insert(stored, SmallPicture(Qt::red));
        EXPECT_FALSE(store.Contains(c.key));
        EXPECT_FALSE(store.Find(c.key));

        store.Insert(c.key, SmallPicture(Qt::blue));
        // Find's result is dereferenced below, so a missing entry has to end the test here. The
        // two colours then tell which entry came back.
        ASSERT_TRUE(store.Find(c.key));
        ASSERT_TRUE(store.Find(stored));
        EXPECT_EQ(store.Find(c.key)->pixels.pixelColor(0, 0), QColor(Qt::blue));
        EXPECT_EQ(store.Find(stored)->pixels.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(store.Bytes(), 2 * kOnePicture);
    }
}

TEST(PictureStoreTest, LeastRecentlyUsedLeaveFirstWithinTheBudget)
{
    PictureStore store(2 * kOnePicture);
    const PictureKey a = KeyOf(QStringLiteral("/a.jpg"));
    const PictureKey b = KeyOf(QStringLiteral("/b.jpg"));
    const PictureKey c = KeyOf(QStringLiteral("/c.jpg"));
    store.Insert(a, SmallPicture(Qt::red));
    store.Insert(b, SmallPicture());
    ASSERT_TRUE(store.Find(a));  // a is now the most recently used
    // Looking is not using: b stays the least recently used.
    ASSERT_TRUE(store.Contains(b));
    // A third picture would make 1200 bytes against a budget of 800, so one entry must go: b,
    // because a was found after b was inserted.
    store.Insert(c, SmallPicture());
    EXPECT_TRUE(store.Contains(a));
    EXPECT_FALSE(store.Contains(b));
    EXPECT_TRUE(store.Contains(c));
    EXPECT_EQ(store.Bytes(), 2 * kOnePicture);

    // A picture kept already is not replaced, and one larger than the whole
    // budget is not kept at all, nor does it push the others out.
    store.Insert(a, SmallPicture(Qt::blue));
    EXPECT_EQ(store.Find(a)->pixels.pixelColor(0, 0), QColor(Qt::red));
    // 20 * 20 pixels at 4 bytes are 1600 bytes, twice the budget. It goes in under b, which is no
    // longer kept, so the rule about existing keys does not apply.
    QImage large(20, 20, QImage::Format_RGB32);
    large.fill(Qt::green);
    store.Insert(b, {large, large.size()});
    EXPECT_FALSE(store.Contains(b));
    EXPECT_TRUE(store.Contains(a));
    EXPECT_TRUE(store.Contains(c));
    EXPECT_EQ(store.Bytes(), 2 * kOnePicture);
}

} // namespace
} // namespace zelanor::picture
