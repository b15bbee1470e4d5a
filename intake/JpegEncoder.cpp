// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/JpegEncoder.h"

#include "intake/JpegJoin.h"
#include "intake/LibjpegErrors.h"

#include <QThread>

#include <cstdlib>
#include <cstring>
#include <thread>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QImage::Format_RGB32 is BGRX in memory only on little-endian machines");

namespace zelanor::photos {

namespace {

// A photograph of at least this many rows is encoded in two bands at once.
constexpr int kRowsEncodedInBands = 1024;
// The rows of a row of blocks: libjpeg's default for colour, chroma halved
// both ways, makes blocks of 16 by 16 pixels.
constexpr int kBlockRowHeight = 16;

// Everything one encode needs, kept in the caller's frame so that a longjmp
// out of libjpeg skips no destructor: the image's rows [firstRow, firstRow + rows).
struct Job {
    jpeg_compress_struct cinfo;
    LibjpegErrors errors;
    const QImage* image = nullptr;
    int firstRow = 0;
    int rows = 0;
    const WaitForRows* waitForRows = nullptr;
    int quality = kPlaceJpegQuality;
    unsigned char* output = nullptr;  // where libjpeg writes: `encoded`, or a buffer of its own once that is full
    unsigned long outputSize = 0;
    QByteArray encoded;
};

// Room for a photograph at 4 bits a pixel, more than the encoder gives at
// its quality: the file is written straight into the bytes returned.
qsizetype ExpectedBytes(QSize size)
{
    return qsizetype(size.width()) * size.height() / 2 + 4096;
}

void Encode(Job& job)
{
    j_compress_ptr cinfo = &job.cinfo;
    jpeg_create_compress(cinfo);
    job.output = reinterpret_cast<unsigned char*>(job.encoded.data());
    job.outputSize = static_cast<unsigned long>(job.encoded.size());
    jpeg_mem_dest(cinfo, &job.output, &job.outputSize);
    cinfo->image_width = static_cast<JDIMENSION>(job.image->width());
    cinfo->image_height = static_cast<JDIMENSION>(job.rows);
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job.quality, TRUE);
    // A restart marker after every row of blocks, where bands encoded at
    // once are joined; a photograph's file grows by a few hundred bytes.
    cinfo->restart_in_rows = 1;
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        const int row = job.firstRow + static_cast<int>(cinfo->next_scanline);
        if (*job.waitForRows)
            (*job.waitForRows)(row + 1);
        // libjpeg only reads the rows it is given.
        JSAMPROW line = const_cast<JSAMPROW>(job.image->constScanLine(row));
        jpeg_write_scanlines(cinfo, &line, 1);
    }
    jpeg_finish_compress(cinfo);
}

// The rows [firstRow, firstRow + rows) of `rgb` as a JPEG file of their own.
QByteArray EncodeBand(const QImage& rgb, int firstRow, int rows, int quality, const WaitForRows& waitForRows)
{
    Job job;
    std::memset(&job.cinfo, 0, sizeof job.cinfo);
    job.errors.Attach(job.cinfo);
    job.image = &rgb;
    job.firstRow = firstRow;
    job.rows = rows;
    job.waitForRows = &waitForRows;
    job.quality = quality;
    job.encoded = QByteArray(ExpectedBytes(QSize(rgb.width(), rows)), Qt::Uninitialized);
    if (job.encoded.isEmpty())
        return {};
    const bool encoded = RunGuarded(job, Encode);
    jpeg_destroy_compress(&job.cinfo);
    const auto* written = reinterpret_cast<const char*>(job.output);
    const bool inPlace = written == job.encoded.constData();
    QByteArray bytes;
    if (encoded && inPlace) {
        job.encoded.truncate(static_cast<qsizetype>(job.outputSize));
        job.encoded.squeeze();
        bytes = std::move(job.encoded);
    } else if (encoded && written) {
        bytes = QByteArray(written, static_cast<qsizetype>(job.outputSize));
    }
    if (!inPlace)
        std::free(job.output);
    return bytes;
}

// Where a photograph's lower band starts, on a row of blocks; 0 when it is
// encoded whole.
int LowerBandStart(int height)
{
    if (height < kRowsEncodedInBands || QThread::idealThreadCount() < 2)
        return 0;
    return height / 2 / kBlockRowHeight * kBlockRowHeight;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, int quality, const WaitForRows& waitForRows)
{
    if (image.isNull())
        return {};
    // Converted whole, so once all of it is ready; later waits return at once.
    const bool converted = image.format() != QImage::Format_RGB32;
    if (converted && waitForRows)
        waitForRows(image.height());
    const QImage rgb = converted ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (rgb.isNull())
        return {};
    const int lowerStart = LowerBandStart(rgb.height());
    if (lowerStart == 0)
        return EncodeBand(rgb, 0, rgb.height(), quality, waitForRows);
    QByteArray upper;
    QByteArray lower;
    {
        const std::jthread lowerBand(
            [&] { lower = EncodeBand(rgb, lowerStart, rgb.height() - lowerStart, quality, waitForRows); });
        upper = EncodeBand(rgb, 0, lowerStart, quality, waitForRows);
    }
    if (upper.isEmpty() || lower.isEmpty())
        return {};
    return JoinedAtRestart(std::move(upper), lowerStart / kBlockRowHeight, lower, rgb.height());
}

} // namespace zelanor::photos
