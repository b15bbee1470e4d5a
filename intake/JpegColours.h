// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a JPEG's header says about its colours, read through libjpeg without
// decoding: the ICC profile embedded in its APP2 markers (empty when there is
// none, or when it is incomplete) and whether its pixels are stored as CMYK
// (or YCCK), as print work is.

#include "picture/JpegSource.h"

#include <QByteArray>

namespace zelanor::photos {

struct JpegColours {
    QByteArray iccProfile;
    bool cmyk = false;
};

// Reads from where `input` stands; a header libjpeg cannot read gives no
// profile (the decode then says what is wrong).
JpegColours ReadJpegColours(const picture::JpegInput& input);

} // namespace zelanor::photos
