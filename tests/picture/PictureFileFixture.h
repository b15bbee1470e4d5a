// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pictures of four coloured quarters written as JPEG files for the picture
// tests, and a fixture that loads them from a file and from memory alike.

#include "picture/PictureLoader.h"
#include "tools/fixtures/JpegFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace zelanor::picture {

inline const QRgb kRed = qRgb(255, 0, 0);
inline const QRgb kGreen = qRgb(0, 255, 0);
inline const QRgb kBlue = qRgb(0, 0, 255);
inline const QRgb kWhite = qRgb(255, 255, 255);

inline const DrawTarget kFullSize{};
inline const DrawTarget kCentreView{{393, 480}, {Scaling::Proportional, true}};

// Red, green, blue and white quarters, clockwise from the top left.
inline QRgb Quarters(int x, int y, int width, int height)
{
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

inline QByteArray QuarterJpeg(fixtures::JpegRecipe recipe)
{
    return fixtures::WriteJpeg(recipe, [&](int x, int y) { return Quarters(x, y, recipe.width, recipe.height); });
}

// Colours survive JPEG's rounding and chroma subsampling within this much.
inline ::testing::AssertionResult Near(QRgb actual, QRgb expected)
{
    const int distance = std::max({std::abs(qRed(actual) - qRed(expected)), std::abs(qGreen(actual) - qGreen(expected)),
                                   std::abs(qBlue(actual) - qBlue(expected))});
    if (distance <= 24)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "colour " << actual << " is not near " << expected;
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

} // namespace zelanor::picture
