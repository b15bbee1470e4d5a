// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/JpegDecoder.h"

#include "picture/CoefficientMemory.h"
#include "picture/DecodeMemory.h"
#include "picture/ExifOrientation.h"
#include "picture/PagedImage.h"
#include "picture/Picture.h"
#include "picture/PictureErrors.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "BGRA output is QImage::Format_RGB32 only on little-endian machines");

namespace zelanor::picture {

namespace {

const char* const kAddonMessages[] = {
    "Progressive JPEG image has more than %d scans",
    "Decoding stopped to leave its memory to another",
    nullptr,
};

struct ErrorManager {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
};

// Everything one decode needs, kept in the caller's frame so that a longjmp
// out of libjpeg skips no destructor.
struct Job {
    jpeg_decompress_struct cinfo;
    DecodeLimits limits;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    JpegInput input;
    int scaleEighths = 8;
    bool whole = false;
    bool neededScansOnly = false;
    bool cmyk = false;
    const CmykToBgra* cmykToBgra = nullptr;
    unsigned char* bits = nullptr;
    qsizetype bytesPerLine = 0;
    // A picture stored other than upright is decoded a strip of rows at a
    // time and turned into `upright` strip by strip.
    ExifOrientation orientation = ExifOrientation::Upright;
    QImage* upright = nullptr;
    unsigned char* strip = nullptr;
    qsizetype stripBytesPerLine = 0;
    const DecodeMemory::Reservation* memory = nullptr;
    CoefficientMemory coefficients;
    void (*realizeLibjpegArrays)(j_common_ptr) = nullptr;
};

// The rows of a strip: a turned strip writes a run of 64 pixels into each
// upright row, and stays in the processor's cache while it does.
constexpr JDIMENSION kStripRows = 64;

j_common_ptr Common(j_decompress_ptr cinfo)
{
    return reinterpret_cast<j_common_ptr>(cinfo);
}

[[noreturn]] void LeaveDecoder(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (a truncated file, a damaged restart marker) are tolerated
// silently, so what decoded is shown.
void IgnoreMessage(j_common_ptr) {}

// For a photograph that must decode whole, a warning ends the decode as an
// error does; its message number is already in place.
void RefuseWarnings(j_common_ptr cinfo, int level)
{
    if (level < 0)
        cinfo->err->error_exit(cinfo);
}

[[noreturn]] void Refuse(j_decompress_ptr cinfo, int messageCode, int parameter)
{
    cinfo->err->msg_code = messageCode;
    cinfo->err->msg_parm.i[0] = parameter;
    cinfo->err->error_exit(Common(cinfo));
    std::abort();  // error_exit never returns
}

// Scans left out unread count as well: the limit is on the file.
void CheckScanCount(j_decompress_ptr cinfo)
{
    const int maxScans = static_cast<const Job*>(cinfo->client_data)->limits.maxScans;
    if (cinfo->input_scan_number + LeftOutScans(cinfo) > maxScans)
        Refuse(cinfo, kTooManyScansMessage, maxScans);
}

void MonitorProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const auto decompressor = reinterpret_cast<j_decompress_ptr>(cinfo);
    CheckScanCount(decompressor);
    const Job* job = static_cast<const Job*>(cinfo->client_data);
    if (job->memory && job->memory->MustGiveWay())
        Refuse(decompressor, kGaveWayMessage, 0);
}

// What the decode will allocate: the pixels it produces, the strip it turns
// them in and, when it keeps the whole picture's coefficients (a progressive
// picture), those, as far as libjpeg's own memory may go.
qint64 MemoryNeeded(const jpeg_decompress_struct& cinfo, const DecodeLimits& limits, ExifOrientation orientation)
{
    qint64 coefficients = 0;
    if (cinfo.progressive_mode || cinfo.buffered_image) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            const jpeg_component_info& component = cinfo.comp_info[c];
            coefficients += qint64(component.width_in_blocks) * component.height_in_blocks * DCTSIZE2
                * qint64(sizeof(JCOEF));
        }
    }
    const qint64 rows = cinfo.output_height + (orientation == ExifOrientation::Upright ? 0 : kStripRows);
    return qint64(cinfo.output_width) * rows * 4 + std::min<qint64>(coefficients, limits.maxDecoderMemory);
}

// The only place libjpeg's error exit lands. `step` may hold nothing with a
// destructor: the jump back skips its frame.
bool RunGuarded(Job& job, void (*step)(Job&))
{
    if (setjmp(job.errors.jump) != 0)
        return false;
    step(job);
    return true;
}

Job& JobOf(j_common_ptr cinfo)
{
    return *static_cast<Job*>(cinfo->client_data);
}

jvirt_barray_ptr RequestCoefficients(j_common_ptr cinfo, int, boolean, JDIMENSION blocksPerRow, JDIMENSION rows,
                                     JDIMENSION)
{
    return JobOf(cinfo).coefficients.Request(cinfo, blocksPerRow, rows);
}

void RealizeArrays(j_common_ptr cinfo)
{
    Job& job = JobOf(cinfo);
    job.realizeLibjpegArrays(cinfo);
    job.coefficients.Realize(cinfo);
}

JBLOCKARRAY AccessCoefficients(j_common_ptr cinfo, jvirt_barray_ptr array, JDIMENSION firstRow, JDIMENSION rowCount,
                               boolean)
{
    return CoefficientMemory::Access(cinfo, array, firstRow, rowCount);
}

void ReadHeader(Job& job)
{
    j_decompress_ptr cinfo = &job.cinfo;
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = job.limits.maxDecoderMemory;
    job.realizeLibjpegArrays = cinfo->mem->realize_virt_arrays;
    cinfo->mem->request_virt_barray = RequestCoefficients;
    cinfo->mem->realize_virt_arrays = RealizeArrays;
    cinfo->mem->access_virt_barray = AccessCoefficients;
    cinfo->progress = &job.progress;
    ReadJpegFrom(cinfo, job.input);
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(cinfo, TRUE);
    if (qint64(cinfo->image_width) * cinfo->image_height > job.limits.maxPicturePixels)
        Refuse(cinfo, JERR_IMAGE_TOO_BIG, static_cast<int>(cinfo->image_width));
}

// The components whose reduced inverse DCT reads only the first coefficient.
ComponentIds FirstCoefficientOnly(j_decompress_ptr cinfo)
{
    ComponentIds components;
    for (int c = 0; c < cinfo->num_components; ++c) {
        if (cinfo->comp_info[c].DCT_scaled_size == 1)
            components.set(std::size_t(cinfo->comp_info[c].component_id));
    }
    return components;
}

void ChooseOutput(Job& job)
{
    j_decompress_ptr cinfo = &job.cinfo;
    cinfo->scale_num = static_cast<unsigned int>(job.scaleEighths);
    cinfo->scale_denom = 8;
    job.cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = job.cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    // At an eighth the reduced inverse DCT reads only a few coefficients, so
    // of a progressive file only the scans that complete those need be read,
    // and the scans that carry none of them need not even be decoded.
    job.neededScansOnly = !job.whole && job.scaleEighths == 1 && cinfo->progressive_mode;
    if (job.neededScansOnly) {
        cinfo->buffered_image = TRUE;
        cinfo->do_block_smoothing = FALSE;
    }
    jpeg_calc_output_dimensions(cinfo);
    if (job.neededScansOnly)
        LeaveOutLaterScansOf(cinfo, FirstCoefficientOnly(cinfo));
}

// Adobe's programs store CMYK inverted, and so does nearly every CMYK JPEG
// that carries their marker.
void CmykRowToBgra(unsigned char* row, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x) {
        unsigned char* pixel = row + 4 * x;
        unsigned c = pixel[0], m = pixel[1], y = pixel[2], k = pixel[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        pixel[0] = static_cast<unsigned char>(y * k / 255);
        pixel[1] = static_cast<unsigned char>(m * k / 255);
        pixel[2] = static_cast<unsigned char>(c * k / 255);
        pixel[3] = 255;
    }
}

// Upright pictures are decoded in place, others a strip at a time and turned.
void ReadRows(Job& job)
{
    j_decompress_ptr cinfo = &job.cinfo;
    const bool turning = job.orientation != ExifOrientation::Upright;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW rows[kStripRows];
        const JDIMENSION first = cinfo->output_scanline;
        const JDIMENSION wanted = std::min<JDIMENSION>(turning ? kStripRows : 4, cinfo->output_height - first);
        for (JDIMENSION i = 0; i < wanted; ++i)
            rows[i] = turning ? job.strip + qsizetype(i) * job.stripBytesPerLine
                              : job.bits + qsizetype(first + i) * job.bytesPerLine;
        JDIMENSION read = 0;
        while (read < wanted) {
            const JDIMENSION more = jpeg_read_scanlines(cinfo, rows + read, wanted - read);
            if (more == 0)
                break;
            read += more;
        }
        if (read == 0)
            return;  // the source gives no more; libjpeg tells what is missing
        if (job.cmyk) {
            const bool inverted = cinfo->saw_Adobe_marker;
            for (JDIMENSION i = 0; i < read; ++i) {
                if (job.cmykToBgra && *job.cmykToBgra)
                    (*job.cmykToBgra)(rows[i], static_cast<int>(cinfo->output_width), inverted);
                else
                    CmykRowToBgra(rows[i], cinfo->output_width, inverted);
            }
        }
        if (turning)
            PlaceRowsUpright(*job.upright, job.orientation, static_cast<int>(cinfo->output_width), job.strip,
                             job.stripBytesPerLine, static_cast<int>(first), static_cast<int>(read));
    }
}

// Natural (row-major) position of each coefficient in the order it is coded.
constexpr int kZigzag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// Whether the reduced inverse DCT producing `size` pixels a block side reads
// this coefficient: 1 reads only DC; 2 skips the even rows and columns but 0.
bool ReadByInverseDct(int size, int zigzagIndex)
{
    const int natural = kZigzag[zigzagIndex];
    const auto used = [](int line) { return line == 0 || line % 2 == 1; };
    if (size == 1)
        return natural == 0;
    if (size == 2)
        return used(natural / 8) && used(natural % 8);
    return true;
}

// True once every coefficient the scaled output reads has all its bits.
bool ScaledOutputComplete(j_decompress_ptr cinfo)
{
    for (int c = 0; c < cinfo->num_components; ++c) {
        const int size = cinfo->comp_info[c].DCT_scaled_size;
        for (int k = 0; k < DCTSIZE2; ++k) {
            if (ReadByInverseDct(size, k) && cinfo->coef_bits[c][k] != 0)
                return false;
        }
    }
    return true;
}

// Reads scans only until the coefficients an eighth-size output reads are
// complete, then draws; the remaining scans are never decoded.
void DecodeNeededScans(Job& job)
{
    j_decompress_ptr cinfo = &job.cinfo;
    jpeg_start_decompress(cinfo);
    int outputScan = 0;
    while (outputScan == 0) {
        const int status = jpeg_consume_input(cinfo);
        CheckScanCount(cinfo);
        if (status == JPEG_REACHED_EOI || status == JPEG_SUSPENDED
            || (status == JPEG_SCAN_COMPLETED && ScaledOutputComplete(cinfo)))
            outputScan = cinfo->input_scan_number;
    }
    jpeg_start_output(cinfo, outputScan);
    ReadRows(job);
    jpeg_finish_output(cinfo);
}

void DecodeRows(Job& job)
{
    if (job.neededScansOnly) {
        DecodeNeededScans(job);
        return;
    }
    jpeg_start_decompress(&job.cinfo);
    ReadRows(job);
    jpeg_finish_decompress(&job.cinfo);
}

ExifOrientation OrientationOf(const jpeg_decompress_struct& cinfo)
{
    for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= 6
            && std::memcmp(marker->data, "Exif\0\0", 6) == 0)
            return ReadExifOrientation(marker->data, marker->data_length);
    }
    return ExifOrientation::Upright;
}

struct JpegDecodeResult {
    QImage pixels;             // upright, at the chosen DCT scale
    QSize wantedSize;          // what the drawing needs
    QSize uprightSize;         // the picture's own size, upright
    JpegHeader header;         // with libjpeg's message number when decoding failed
};

struct DecompressorGuard {
    jpeg_decompress_struct& cinfo;
    ~DecompressorGuard() { jpeg_destroy_decompress(&cinfo); }
};

JDIMENSION ScaledDimension(int size, int eighths)
{
    return static_cast<JDIMENSION>((qint64(size) * eighths + 7) / 8);
}

// `headerOnly` stops once the header is read; `whole` makes any warning fail the decode.
JpegDecodeResult DecodeScaled(const JpegInput& input, const DrawTarget& target, const DecodeLimits& limits,
                              bool whole, bool headerOnly = false, const CmykToBgra* cmykToBgra = nullptr)
{
    Job job;
    std::memset(&job.cinfo, 0, sizeof job.cinfo);
    job.cinfo.client_data = &job;
    job.limits = limits;
    job.cinfo.err = jpeg_std_error(&job.errors.pub);
    job.errors.pub.error_exit = LeaveDecoder;
    job.errors.pub.output_message = IgnoreMessage;
    job.errors.pub.addon_message_table = kAddonMessages;
    job.errors.pub.first_addon_message = kTooManyScansMessage;
    job.errors.pub.last_addon_message = kGaveWayMessage;
    job.progress = {};
    job.progress.progress_monitor = MonitorProgress;
    job.input = input;
    job.whole = whole;
    job.cmykToBgra = cmykToBgra;
    if (whole)
        job.errors.pub.emit_message = RefuseWarnings;
    DecompressorGuard guard{job.cinfo};

    JpegDecodeResult result;
    const auto failed = [&] {
        result.pixels = QImage();
        result.header.messageCode = job.errors.pub.msg_code;
        return result;
    };
    const bool headerRead = RunGuarded(job, ReadHeader);
    const QSize stored(static_cast<int>(job.cinfo.image_width), static_cast<int>(job.cinfo.image_height));
    result.header.storedSize = stored;
    if (!headerRead)
        return failed();
    const ExifOrientation orientation = OrientationOf(job.cinfo);
    result.header.orientation = orientation;
    if (headerOnly)
        return result;
    result.uprightSize = UprightSize(stored, orientation);
    const QSize drawn = DrawnSize(result.uprightSize, target);
    job.scaleEighths = DctScaleEighths(stored, SwapsAxes(orientation) ? drawn.transposed() : drawn,
                                       limits.maxDecodedPixels);
    if (!RunGuarded(job, ChooseOutput))
        return failed();

    const DecodeMemory::Reservation memory(DecodeMemory::Shared(), MemoryNeeded(job.cinfo, limits, orientation));
    job.memory = &memory;

    const QSize output(static_cast<int>(job.cinfo.output_width), static_cast<int>(job.cinfo.output_height));
    const QSize uprightOutput = UprightSize(output, orientation);
    result.wantedSize = drawn;
    // Only a stretched view enlarges; when the decoded pixels had to be capped
    // below the picture's size, they are drawn as they are.
    if (target.viewSize.isEmpty()
        || (target.fit.scaling != Scaling::Stretch
            && (drawn.width() > uprightOutput.width() || drawn.height() > uprightOutput.height())))
        result.wantedSize = uprightOutput;
    result.pixels = PagedImage(uprightOutput);
    QImage strip;
    if (orientation != ExifOrientation::Upright)
        strip = QImage(output.width(), static_cast<int>(kStripRows), QImage::Format_RGB32);
    if (result.pixels.isNull() || (orientation != ExifOrientation::Upright && strip.isNull())) {
        job.errors.pub.msg_code = JERR_OUT_OF_MEMORY;
        return failed();
    }
    job.bits = result.pixels.bits();
    job.bytesPerLine = result.pixels.bytesPerLine();
    job.orientation = orientation;
    job.upright = &result.pixels;
    job.strip = strip.bits();
    job.stripBytesPerLine = strip.bytesPerLine();
    if (!RunGuarded(job, DecodeRows))
        return failed();
    return result;
}

} // namespace

int DctScaleEighths(QSize stored, QSize wanted, qint64 maxPixels)
{
    int eighths = 1;
    while (eighths < 8
           && (ScaledDimension(stored.width(), eighths) < JDIMENSION(wanted.width())
               || ScaledDimension(stored.height(), eighths) < JDIMENSION(wanted.height())))
        ++eighths;
    while (eighths > 1
           && qint64(ScaledDimension(stored.width(), eighths)) * ScaledDimension(stored.height(), eighths) > maxPixels)
        --eighths;
    return eighths;
}

namespace {

// A worker's decode that gave way to the user-interface thread starts again
// from the beginning of the data, once there is room. The pixels come out
// upright, at the size drawn.
JpegPhoto DecodeUpright(const JpegInput& input, const DrawTarget& target, const DecodeLimits& limits, bool whole,
                        const CmykToBgra* cmykToBgra = nullptr)
{
    JpegDecodeResult decoded = DecodeScaled(input, target, limits, whole, false, cmykToBgra);
    while (decoded.header.messageCode == kGaveWayMessage
           && (!input.file || std::fseek(input.file, 0, SEEK_SET) == 0))
        decoded = DecodeScaled(input, target, limits, whole, false, cmykToBgra);
    if (decoded.pixels.isNull())
        return {{}, decoded.header};
    QImage pixels = PixelsForDrawing({std::move(decoded.pixels), decoded.wantedSize}, decoded.wantedSize,
                                     target.fit.scaling);
    return {{std::move(pixels), decoded.uprightSize}, decoded.header};
}

} // namespace

LoadResult DecodeJpegPicture(const JpegInput& input, const DrawTarget& target, const DecodeLimits& limits)
{
    JpegPhoto decoded = DecodeUpright(input, target, limits, false);
    if (!decoded.ok())
        return {{}, JpegError(decoded.header.messageCode)};
    return {std::move(decoded.picture), {}};
}

JpegHeader ReadJpegHeader(const JpegInput& input, const DecodeLimits& limits)
{
    return DecodeScaled(input, {}, limits, false, true).header;
}

JpegPhoto DecodeWholeJpeg(const JpegInput& input, const DrawTarget& target, const DecodeLimits& limits,
                          const CmykToBgra& cmykToBgra)
{
    return DecodeUpright(input, target, limits, true, &cmykToBgra);
}

} // namespace zelanor::picture
