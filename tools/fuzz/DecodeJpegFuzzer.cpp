// Feeds arbitrary bytes to the in-memory JPEG loader (DecodeJpeg's road),
// drawn for one of the quiz's views or for the full screen, as the program
// draws its pictures. The limits are the program's scaled down, so that
// inputs claiming large pictures stay quick and the refusals are reached
// often; every code path is the program's own.

#include "picture/JpegDecoder.h"

#include <cstddef>
#include <cstdint>

using namespace zelanor::picture;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const DrawTarget targets[] = {
        {{393, 480}, {Scaling::Proportional, true}},
        {{968, 585}, {Scaling::Stretch, false}},
        {{1920, 1080}, {Scaling::Proportional, true}},
    };
    static constexpr DecodeLimits limits{
        .maxPicturePixels = 1 << 20,
        .maxDecodedPixels = 1 << 20,
        .maxDecoderMemory = 4L << 20,
        .maxScans = kDecodeLimits.maxScans,
    };
    const DrawTarget& target = targets[size % 3];
    const JpegInput input{nullptr, QByteArrayView(data, static_cast<qsizetype>(size))};
    const LoadResult result = DecodeJpegPicture(input, target, limits);
    if (result.ok() == result.picture.naturalSize.isEmpty())
        __builtin_trap();  // a picture exactly when the load succeeded
    return 0;
}
