// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/HeifPhoto.h"

#include "intake/PhotoErrors.h"
#include "intake/PhotoSource.h"
#include "intake/SrgbColours.h"
#include "picture/PagedImage.h"

#include <QColorSpace>
#include <QPointF>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include <libheif/heif.h>

namespace zelanor::photos {

namespace {

// Longer than any photograph's side, and short enough that no tile of a
// damaged file can make its decoder take more than a few hundred megabytes.
constexpr int kMaxHeifSide = 16384;

// A grid's tiles are decoded side by side on the processors, shared among
// the photographs being decoded at once (a set's are checked together), and
// on no more threads than this whatever the computer.
constexpr int kMaxTileThreads = 16;

// Counts a decode in for as long as it lasts.
class DecodeUnderway {
public:
    DecodeUnderway() : underway_(++decodes_) {}
    ~DecodeUnderway() { --decodes_; }
    DecodeUnderway(const DecodeUnderway&) = delete;
    DecodeUnderway& operator=(const DecodeUnderway&) = delete;

    int TileThreads() const
    {
        const int processors = std::max(1, QThread::idealThreadCount());
        return std::clamp(processors / underway_, 1, kMaxTileThreads);
    }

private:
    static inline std::atomic<int> decodes_{0};
    const int underway_;
};

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
struct NclxFree {
    void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};

HeifPicture Failure(QString error)
{
    return {{}, std::move(error)};
}

QString ErrorOf(const heif_error& error, const QString& shownName, const QString& format)
{
    if (error.subcode == heif_suberror_End_of_data)
        return TruncatedError(shownName);
    if (error.subcode == heif_suberror_Security_limit_exceeded || error.code == heif_error_Memory_allocation_error)
        return TooLargeError(shownName, {});
    if (error.code == heif_error_Unsupported_feature || error.code == heif_error_Unsupported_filetype)
        return NoHeifPictureError(shownName, format);
    return DamagedError(shownName);
}

// The colours the stream's own code points name (ITU-T H.273); what most
// viewers assume for the rest: sRGB.
QColorSpace ColourSpaceOfNclx(const heif_color_profile_nclx& nclx)
{
    using Transfer = QColorSpace::TransferFunction;
    Transfer transfer = Transfer::SRgb;
    float gamma = 0.0f;
    switch (nclx.transfer_characteristics) {
    case heif_transfer_characteristic_linear: transfer = Transfer::Linear; break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
        transfer = Transfer::Gamma;
        gamma = 2.2f;
        break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
        transfer = Transfer::Gamma;
        gamma = 2.8f;
        break;
    default: break;
    }
    switch (nclx.color_primaries) {
    case heif_color_primaries_SMPTE_EG_432_1: return QColorSpace(QColorSpace::Primaries::DciP3D65, transfer, gamma);
    case heif_color_primaries_ITU_R_BT_2020_2_and_2100_0:
        return QColorSpace(QPointF(0.3127, 0.3290), QPointF(0.708, 0.292), QPointF(0.170, 0.797),
                           QPointF(0.131, 0.046), transfer, gamma);
    default: return QColorSpace(QColorSpace::Primaries::SRgb, transfer, gamma);
    }
}

// The colour space of the primary picture: its ICC profile where it has one,
// else the stream's code points.
QColorSpace ColourSpaceOf(const heif_image_handle* handle)
{
    if (const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle); size > 0) {
        QByteArray profile(static_cast<qsizetype>(size), Qt::Uninitialized);
        if (heif_image_handle_get_raw_color_profile(handle, profile.data()).code == heif_error_Ok)
            return ColourSpaceOfProfile(profile);
        return {};
    }
    // Code points libheif does not know come back with an error, and with
    // the profile all the same: what is known of it is used.
    heif_color_profile_nclx* nclx = nullptr;
    heif_image_handle_get_nclx_color_profile(handle, &nclx);
    const std::unique_ptr<heif_color_profile_nclx, NclxFree> owned(nclx);
    return nclx ? ColourSpaceOfNclx(*nclx) : QColorSpace();
}

// libheif's 8-bit R, G and B planes, or its interleaved RGB or RGBA pixels.
struct DecodedPixels {
    const uint8_t* planes[3] = {};
    int strides[3] = {};
};

// The planes of `decoded` that hold `size` pixels, or none when libheif gave
// fewer or smaller ones.
DecodedPixels PixelsOf(const heif_image* decoded, QSize size, bool planes)
{
    DecodedPixels pixels;
    const heif_channel channels[] = {heif_channel_R, heif_channel_G, heif_channel_B};
    const int count = planes ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        const heif_channel channel = planes ? channels[i] : heif_channel_interleaved;
        pixels.planes[i] = heif_image_get_plane_readonly(decoded, channel, &pixels.strides[i]);
        if (!pixels.planes[i] || heif_image_get_width(decoded, channel) < size.width()
            || heif_image_get_height(decoded, channel) < size.height())
            return {};
    }
    return pixels;
}

// Rows [first, last) of three planes joined into 32-bit pixels.
void JoinRows(const DecodedPixels& pixels, QImage& picture, int first, int last)
{
    for (int y = first; y < last; ++y) {
        const uint8_t* red = pixels.planes[0] + qsizetype(y) * pixels.strides[0];
        const uint8_t* green = pixels.planes[1] + qsizetype(y) * pixels.strides[1];
        const uint8_t* blue = pixels.planes[2] + qsizetype(y) * pixels.strides[2];
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb(red[x], green[x], blue[x]);
    }
}

// Three planes joined into 32-bit pixels, a photograph's in two halves at
// once; null when there is no memory.
QImage JoinedPlanes(const DecodedPixels& pixels, QSize size)
{
    QImage picture = picture::PagedImage(size);
    if (picture.isNull())
        return {};
    if (std::thread::hardware_concurrency() < 2 || qint64(size.width()) * size.height() < (1 << 20)) {
        JoinRows(pixels, picture, 0, size.height());
        return picture;
    }
    const int half = size.height() / 2;
    // The image is not shared, so neither half's scanLine() copies it.
    {
        const std::jthread lower([&] { JoinRows(pixels, picture, half, size.height()); });
        JoinRows(pixels, picture, 0, half);
    }
    return picture;
}

// Interleaved RGB or RGBA turned into the 32-bit pixels that are shrunk and
// encoded; null when there is no memory.
QImage ConvertedInterleaved(const DecodedPixels& pixels, QSize size, bool alpha)
{
    const QImage wrapped(pixels.planes[0], size.width(), size.height(), pixels.strides[0],
                         alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    return wrapped.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace

HeifPicture ReadHeifPicture(const QByteArray& bytes, const QString& shownName, const QString& format)
{
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        return Failure(TooLargeError(shownName, {}));
    heif_context_set_maximum_image_size_limit(context.get(), kMaxHeifSide);
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                                 static_cast<std::size_t>(bytes.size()), nullptr);
    if (error.code != heif_error_Ok)
        return Failure(ErrorOf(error, shownName, format));
    heif_image_handle* primary = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &primary);
    if (error.code != heif_error_Ok)
        return Failure(ErrorOf(error, shownName, format));
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(primary);

    // The size after the picture's own rotation, refused before any decoding.
    const QSize size(heif_image_handle_get_width(primary), heif_image_handle_get_height(primary));
    if (size.isEmpty())
        return Failure(DamagedError(shownName));
    if (qint64(size.width()) * size.height() * 4 > kMaxOtherDecodeBytes)
        return Failure(TooLargeError(shownName, size));

    // An opaque 8-bit picture comes as three planes, which is how libheif
    // joins a grid's tiles: interleaving them would take it one more pass
    // and one more buffer of the whole picture.
    const bool alpha = heif_image_handle_has_alpha_channel(primary);
    const bool planes = !alpha && heif_image_handle_get_luma_bits_per_pixel(primary) == 8
                        && heif_image_handle_get_chroma_bits_per_pixel(primary) == 8;
    const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    options->ignore_transformations = 0;
    options->convert_hdr_to_8bit = 1;
    const DecodeUnderway underway;
    heif_context_set_max_decoding_threads(context.get(), underway.TileThreads());
    heif_image* decoded = nullptr;
    error = heif_decode_image(
        primary, &decoded, heif_colorspace_RGB,
        planes ? heif_chroma_444 : alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    if (error.code != heif_error_Ok)
        return Failure(ErrorOf(error, shownName, format));
    const std::unique_ptr<heif_image, ImageRelease> image(decoded);

    const heif_channel first = planes ? heif_channel_R : heif_channel_interleaved;
    const QSize stored(heif_image_get_width(decoded, first), heif_image_get_height(decoded, first));
    const DecodedPixels pixels = PixelsOf(decoded, stored, planes);
    if (stored.isEmpty() || !pixels.planes[0])
        return Failure(DamagedError(shownName));
    QImage picture = planes ? JoinedPlanes(pixels, stored) : ConvertedInterleaved(pixels, stored, alpha);
    if (picture.isNull())
        return Failure(TooLargeError(shownName, stored));
    picture.setColorSpace(ColourSpaceOf(primary));
    return {std::move(picture), {}};
}

} // namespace zelanor::photos
