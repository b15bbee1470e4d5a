// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the in-memory JPEG loader (DecodeJpeg's road)
// with each way of drawing: proportional and centred, stretched, and an
// enlarged view. Views and limits are the program's scaled down, so that an
// input claiming a large picture stays quick and the refusals are reached
// often; every code path is the program's own.

#include "picture/JpegDecoder.h"

#include <cstddef>
#include <cstdint>

using namespace zelanor::picture;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const DrawTarget targets[] = {
        {{196, 240}, {Scaling::Proportional, true}},
        {{121, 73}, {Scaling::Stretch, false}},
        {{480, 270}, {Scaling::Proportional, true}},
    };
    static constexpr DecodeLimits limits{
        .maxPicturePixels = 1 << 18,
        .maxDecodedPixels = 1 << 15,
        .maxDecoderMemory = 256L << 10,
        .maxScans = kDecodeLimits.maxScans,
    };
    const DrawTarget& target = targets[size % 3];
    const JpegInput input{nullptr, QByteArrayView(data, static_cast<qsizetype>(size))};
    const LoadResult result = DecodeJpegPicture(input, target, limits);
    if (result.ok() == result.picture.naturalSize.isEmpty())
        __builtin_trap();  // a picture exactly when the load succeeded
    return 0;
}
