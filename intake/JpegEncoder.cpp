// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/JpegEncoder.h"

#include "intake/LibjpegErrors.h"

#include <cstdlib>
#include <cstring>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QImage::Format_RGB32 is BGRX in memory only on little-endian machines");

namespace zelanor::photos {

namespace {

// Everything one encode needs, kept in the caller's frame so that a longjmp
// out of libjpeg skips no destructor.
struct Job {
    jpeg_compress_struct cinfo;
    LibjpegErrors errors;
    const QImage* image = nullptr;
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
    cinfo->image_height = static_cast<JDIMENSION>(job.image->height());
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job.quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        if (*job.waitForRows)
            (*job.waitForRows)(static_cast<int>(cinfo->next_scanline) + 1);
        // libjpeg only reads the rows it is given.
        JSAMPROW row = const_cast<JSAMPROW>(job.image->constScanLine(static_cast<int>(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, int quality, const WaitForRows& waitForRows)
{
    if (image.isNull())
        return {};
    // Converted whole, so once all of it is ready.
    const bool converted = image.format() != QImage::Format_RGB32;
    if (converted && waitForRows)
        waitForRows(image.height());
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return {};
    Job job;
    std::memset(&job.cinfo, 0, sizeof job.cinfo);
    job.errors.Attach(job.cinfo);
    job.image = &rgb;
    const WaitForRows none;
    job.waitForRows = converted ? &none : &waitForRows;
    job.quality = quality;
    job.encoded = QByteArray(ExpectedBytes(rgb.size()), Qt::Uninitialized);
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

} // namespace zelanor::photos
