// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests of photographs put into places look at: the pixels of a
// place's JPEG, and the phones' and web pages' photographs compiled into the
// tests (phone-photos/, under :/phone-photos).

#include "picture/PictureFileFixture.h"
#include "picture/PictureLoader.h"

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace zelanor::photos {

inline QImage Decoded(const QByteArray& jpeg)
{
    return picture::DecodeJpeg(jpeg, picture::kFullSize).picture.pixels;
}

// Colours within a few levels: what JPEG's rounding leaves of a flat patch.
inline ::testing::AssertionResult Within(QRgb actual, QRgb expected, int levels)
{
    const int distance = std::max({std::abs(qRed(actual) - qRed(expected)), std::abs(qGreen(actual) - qGreen(expected)),
                                   std::abs(qBlue(actual) - qBlue(expected))});
    if (distance <= levels)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << qRed(actual) << ", " << qGreen(actual) << ", " << qBlue(actual)
                                         << ") is not within " << levels << " levels of (" << qRed(expected) << ", "
                                         << qGreen(expected) << ", " << qBlue(expected) << ")";
}

// One of the phones' and web pages' photographs, by its file name.
inline QByteArray PhonePhoto(const char* name)
{
    QFile file(QStringLiteral(":/phone-photos/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace zelanor::photos
