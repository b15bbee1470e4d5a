// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/SourceFormat.h"

#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <string_view>

namespace zelanor::photos {

namespace {

// The brands of an ISO base media file ("ftyp" box) that phones write their
// HEIF photographs with: HEVC-coded HEIF and AVIF, still or in sequences.
constexpr std::array<std::string_view, 12> kHeicBrands = {"heic", "heix", "hevc", "hevx", "heim", "heis",
                                                          "hevm", "hevs", "mif1", "msf1", "mif2", "miaf"};
constexpr std::array<std::string_view, 2> kAvifBrands = {"avif", "avis"};

template <std::size_t N>
bool IsOneOf(std::string_view brand, const std::array<std::string_view, N>& brands)
{
    return std::find(brands.begin(), brands.end(), brand) != brands.end();
}

// The phone format the "ftyp" box names, AVIF before HEIC since an AVIF file
// also names the general HEIF brands; empty when it is none of them.
QString PhoneFormatOf(QByteArrayView head)
{
    if (head.size() < 16 || head.sliced(4, 4) != QByteArrayView("ftyp"))
        return {};
    const auto boxSize = qFromBigEndian<quint32>(head.data());
    const qsizetype end = std::min<qsizetype>(head.size(), boxSize);
    bool heic = false;
    for (qsizetype at = 8; at + 4 <= end; at += 4) {
        if (at == 12)
            continue;  // the minor version, not a brand
        const std::string_view brand(head.data() + at, 4);
        if (IsOneOf(brand, kAvifBrands))
            return QStringLiteral("AVIF");
        heic = heic || IsOneOf(brand, kHeicBrands);
    }
    return heic ? QStringLiteral("HEIC") : QString();
}

using namespace std::string_view_literals;

// Bytes a file has at an offset.
struct Signature {
    qsizetype offset = 0;
    std::string_view bytes;
};

struct PictureFormat {
    const char* name;
    const char* qtFormat;
    std::array<Signature, 2> signatures;  // all those given, each at its offset
};

// The picture formats other than JPEG that Qt's plug-ins read or might, by
// the signatures their files start with.
constexpr PictureFormat kPictureFormats[] = {
    {"PNG", "png", {{{0, "\x89PNG\r\n\x1a\n"sv}}}},
    {"GIF", "gif", {{{0, "GIF87a"sv}}}},
    {"GIF", "gif", {{{0, "GIF89a"sv}}}},
    {"WebP", "webp", {{{0, "RIFF"sv}, {8, "WEBP"sv}}}},
    {"TIFF", "tiff", {{{0, "II*\0"sv}}}},
    {"TIFF", "tiff", {{{0, "MM\0*"sv}}}},
    {"JPEG XL", "jxl", {{{0, "\xff\x0a"sv}}}},
    {"JPEG XL", "jxl", {{{4, "JXL \r\n\x87\n"sv}}}},
};

bool IsOf(QByteArrayView head, const PictureFormat& format)
{
    return std::all_of(format.signatures.begin(), format.signatures.end(), [&](const Signature& signature) {
        const auto size = static_cast<qsizetype>(signature.bytes.size());
        return head.size() >= signature.offset + size
            && head.sliced(signature.offset, size) == QByteArrayView(signature.bytes.data(), size);
    });
}

} // namespace

SourceFormat SourceFormatOf(QByteArrayView head)
{
    if (head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF)
        return {SourceFormat::Jpeg, QStringLiteral("JPEG"), "jpeg"};
    const QString phoneFormat = PhoneFormatOf(head);
    if (!phoneFormat.isEmpty())
        return {SourceFormat::Heif, phoneFormat, {}};
    for (const PictureFormat& format : kPictureFormats) {
        if (IsOf(head, format))
            return {SourceFormat::Picture, QString::fromLatin1(format.name), format.qtFormat};
    }
    return {};
}

bool QtReads(const SourceFormat& format)
{
    return !format.qtFormat.isEmpty() && QImageReader::supportedImageFormats().contains(format.qtFormat);
}

} // namespace zelanor::photos
