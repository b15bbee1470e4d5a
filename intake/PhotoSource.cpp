// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/PhotoSource.h"

#include "intake/CmykColours.h"
#include "intake/HeifPhoto.h"
#include "intake/JpegColours.h"
#include "intake/JpegEncoder.h"
#include "intake/PhotoErrors.h"
#include "intake/SourceFormat.h"
#include "intake/SrgbColours.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <jerror.h>

namespace zelanor::photos {

namespace {

using picture::DrawTarget;
using picture::Scaling;

// Shrinking to fit this square keeps the long edge within the limit
// whichever way the picture stands.
const DrawTarget kPlaceTarget{QSize(kMaxLongEdge, kMaxLongEdge), {Scaling::Proportional, false}};

// A photograph is put in one at a time, so libjpeg may take more than a
// view's decode: room for the coefficients of an 80 MP progressive panorama.
constexpr picture::DecodeLimits kPhotoLimits{
    .maxPicturePixels = picture::kDecodeLimits.maxPicturePixels,
    .maxDecodedPixels = picture::kDecodeLimits.maxDecodedPixels,
    .maxDecoderMemory = 256L << 20,
    .maxScans = picture::kDecodeLimits.maxScans,
};

PreparedPhoto Failure(QString error)
{
    return {{}, std::move(error)};
}

// Taken by value: pixels no one else holds are shrunk and turned into sRGB
// in place rather than copied first, and encoded while they are turned.
PreparedPhoto Encoded(QImage upright, const QString& shownName)
{
    const QSize size = upright.size();
    QImage pixels = PixelsForPlace(std::move(upright));
    SrgbInBands srgb(pixels);
    QByteArray jpeg = EncodeJpeg(pixels, kPlaceJpegQuality, [&srgb](int rows) { srgb.WaitFor(rows); });
    if (jpeg.isEmpty())
        return Failure(TooLargeError(shownName, size));
    return {std::move(jpeg), {}};
}

QString JpegFailure(const QString& shownName, const picture::JpegHeader& header)
{
    switch (header.messageCode) {
    case JWRN_JPEG_EOF:
    case JERR_INPUT_EOF:
    case JERR_NO_IMAGE: return TruncatedError(shownName);
    case JERR_IMAGE_TOO_BIG:
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE: return TooLargeError(shownName, header.storedSize);
    default: return DamagedError(shownName);
    }
}

// The rest of the file from where the stream stands; false on a read error.
bool ReadAll(std::FILE* file, QByteArray& bytes)
{
    char buffer[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(read));
    return !std::ferror(file);
}

// Back to the beginning of a file; data in memory is read from its start anyway.
bool Rewind(const picture::JpegInput& input)
{
    return !input.file || std::fseek(input.file, 0, SEEK_SET) == 0;
}

// The whole of the data, from a file where it stands; false on a read error.
bool ReadAll(const picture::JpegInput& input, QByteArray& bytes)
{
    if (!input.file) {
        bytes = input.data.toByteArray();
        return true;
    }
    return ReadAll(input.file, bytes);
}

PreparedPhoto PrepareJpeg(const picture::JpegInput& input, const QString& shownName)
{
    const picture::JpegHeader header = picture::ReadJpegHeader(input, kPhotoLimits);
    if (header.messageCode != 0)
        return Failure(JpegFailure(shownName, header));
    if (!Rewind(input))
        return Failure(CannotReadError(shownName, SystemCause(errno, QStringLiteral("chyba čtení"))));
    const JpegColours colours = ReadJpegColours(input);
    if (!Rewind(input))
        return Failure(CannotReadError(shownName, SystemCause(errno, QStringLiteral("chyba čtení"))));
    // Print work's CMYK goes through its profile with LittleCMS, into sRGB as
    // it is decoded; without a usable profile its colours are the ones the
    // quiz's decoder gives CMYK. RGB and grey profiles are Qt's.
    const CmykColours inks(colours.cmyk ? colours.iccProfile : QByteArray());
    const QColorSpace space = colours.cmyk ? QColorSpace() : ColourSpaceOfProfile(colours.iccProfile);

    const QSize stored = header.storedSize;
    if (header.orientation == picture::ExifOrientation::Upright && !NeedsSrgbConversion(space) && !inks.valid()
        && std::max(stored.width(), stored.height()) <= kMaxLongEdge) {
        // Kept as it is, once it has decoded whole: a small decode reads
        // every byte of the picture's data.
        QByteArray bytes;
        if (!ReadAll(input, bytes))
            return Failure(CannotReadError(shownName, SystemCause(EIO, {})));
        const picture::JpegPhoto check
            = picture::DecodeWholeJpeg({nullptr, bytes}, DrawTarget{QSize(8, 8), kPlaceTarget.fit}, kPhotoLimits);
        if (!check.ok())
            return Failure(JpegFailure(shownName, check.header));
        return {std::move(bytes), {}};
    }
    picture::JpegPhoto photo = picture::DecodeWholeJpeg(input, kPlaceTarget, kPhotoLimits,
                                                        inks.valid() ? inks.RowConverter() : picture::CmykToBgra());
    if (!photo.ok())
        return Failure(JpegFailure(shownName, photo.header));
    if (photo.picture.isNull())
        return Failure(TooLargeError(shownName, stored));  // a sliver too thin to shrink
    photo.picture.pixels.setColorSpace(space);
    return Encoded(std::move(photo.picture.pixels), shownName);
}

// Why a file could not be read as a picture: a file of a picture format
// that an installed plug-in reads is damaged, one of a format none reads is
// named, and only a file of no format known is not a picture.
QString UnreadError(const QString& shownName, const SourceFormat& format)
{
    if (format.kind == SourceFormat::Unknown)
        return NotAPictureError(shownName);
    return QtReads(format) ? DamagedError(shownName) : UnreadableFormatError(shownName, format.name);
}

// PNG and whatever else the installed Qt image plug-ins read, turned upright
// by the reader, decoded smaller where the format can, and refused before
// reading when its full decode would take too much memory. Of an animation
// the first frame is taken, of a document of several pages the first page.
PreparedPhoto PrepareOther(QIODevice& device, const QString& shownName, const SourceFormat& format)
{
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return Failure(UnreadError(shownName, format));
    const QSize stored = reader.size();
    if (stored.isValid()) {
        if (qint64(stored.width()) * stored.height() * 4 > kMaxOtherDecodeBytes)
            return Failure(TooLargeError(shownName, stored));
        const QSize fitted = picture::DrawnSize(stored, kPlaceTarget);
        if (fitted != stored && !fitted.isEmpty() && reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(fitted);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (format.kind == SourceFormat::Unknown && reader.error() != QImageReader::UnsupportedFormatError)
            return Failure(DamagedError(shownName));
        return Failure(UnreadError(shownName, format));
    }
    return Encoded(std::move(image), shownName);
}

// A HEIC or AVIF photograph, read whole: libheif reads from memory.
PreparedPhoto PrepareHeif(const QByteArray& bytes, const QString& shownName, const SourceFormat& format)
{
    HeifPicture picture = ReadHeifPicture(bytes, shownName, format.name);
    if (!picture.ok())
        return Failure(picture.error);
    return Encoded(std::move(picture.image), shownName);
}

} // namespace

QImage PixelsForPlace(QImage image)
{
    const QSize fitted = picture::DrawnSize(image.size(), kPlaceTarget);
    if (fitted != image.size() && !fitted.isEmpty())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.setColorSpace(image.colorSpace());
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        return flat;
    }
    return std::move(image).convertToFormat(QImage::Format_RGB32);
}

PreparedPhoto PrepareFile(const QString& path)
{
    const QString shownName = QDir::toNativeSeparators(path);
    const picture::OpenedFile opened = picture::OpenRegularFile(path);
    if (!opened.stream) {
        if (opened.error == EISDIR)
            return Failure(DirectoryError(shownName));
        return Failure(CannotReadError(shownName, SystemCause(opened.error, opened.failure)));
    }
    std::FILE* file = opened.stream.get();
    char head[kSourceHeadBytes];
    const std::size_t headSize = std::fread(head, 1, sizeof head, file);
    if (std::ferror(file) || std::fseek(file, 0, SEEK_SET) != 0)
        return Failure(CannotReadError(shownName, SystemCause(EIO, {})));

    const SourceFormat format = SourceFormatOf(QByteArrayView(head, static_cast<qsizetype>(headSize)));
    switch (format.kind) {
    case SourceFormat::Jpeg: return PrepareJpeg({file, {}}, shownName);
    case SourceFormat::Heif:
    case SourceFormat::Picture:
    case SourceFormat::Unknown: break;
    }
    QFile device;
    if (!device.open(file, QIODevice::ReadOnly))
        return Failure(CannotReadError(shownName, device.errorString()));
    if (format.kind != SourceFormat::Heif)
        return PrepareOther(device, shownName, format);
    // No photograph's file is near the memory its pixels may take.
    if (device.size() > kMaxOtherDecodeBytes)
        return Failure(TooLargeError(shownName, {}));
    const QByteArray bytes = device.readAll();
    if (device.error() != QFileDevice::NoError)
        return Failure(CannotReadError(shownName, device.errorString()));
    return PrepareHeif(bytes, shownName, format);
}

PreparedPhoto PrepareBytes(const QByteArray& bytes, const QString& shownName)
{
    const SourceFormat format = SourceFormatOf(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), kSourceHeadBytes)));
    switch (format.kind) {
    case SourceFormat::Jpeg: return PrepareJpeg({nullptr, bytes}, shownName);
    case SourceFormat::Heif: return PrepareHeif(bytes, shownName, format);
    case SourceFormat::Picture:
    case SourceFormat::Unknown: break;
    }
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return PrepareOther(device, shownName, format);
}

PreparedPhoto PrepareImage(const QImage& image, const QString& description)
{
    if (image.isNull())
        return Failure(EmptyImageError(description));
    return Encoded(image, description);
}

} // namespace zelanor::photos
