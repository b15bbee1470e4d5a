// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the picture manager's photo intake, as a pasted,
// dropped or chosen file meets it: the format told by the first bytes, then
// libjpeg or whichever of Qt's image readers takes the format, the picture
// turned upright, shrunk, turned into sRGB and encoded for its place.

#include "intake/PhotoSource.h"

#include <cstddef>
#include <cstdint>

using namespace zelanor::photos;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PreparedPhoto photo = PrepareBytes(bytes, QStringLiteral("foto"));
    if (photo.ok() == photo.jpeg.isEmpty())
        __builtin_trap();  // a place's file exactly when the photograph was taken
    return 0;
}
