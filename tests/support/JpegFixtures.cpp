// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/JpegFixtures.h"

#include <QFile>

#include <cmath>
#include <cstdio>

#include <jpeglib.h>

namespace zelanor::fixtures {

namespace {

// A minimal little-endian TIFF holding one orientation entry.
QByteArray ExifSegment(int orientation)
{
    // The offset 8 counts from the "II", not from the start of the array. The orientation is a
    // two-byte value at the front of a four-byte field, hence the zeros after it.
    const unsigned char bytes[] = {
        'E', 'x', 'i', 'f', 0, 0,
        'I', 'I', 42, 0, 8, 0, 0, 0,                  // header, first IFD at 8
        1, 0,                                          // one entry
        0x12, 0x01, 3, 0, 1, 0, 0, 0,                  // orientation, SHORT, 1 value
        static_cast<unsigned char>(orientation), 0, 0, 0,
        0, 0, 0, 0,                                    // no next IFD
    };
    // The size is passed explicitly because the bytes contain zeros, which would end a plain C
    // string.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// jpeg_set_defaults reads the input colour space and resets the other parameters, so this must run
// before quality, progression or scans are set.
void SetColour(jpeg_compress_struct& cinfo, JpegColour colour)
{
    switch (colour) {
    case JpegColour::Rgb:
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        break;
    case JpegColour::Gray:
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        jpeg_set_defaults(&cinfo);
        break;
    case JpegColour::Cmyk:
    case JpegColour::Ycck:
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_CMYK;
        jpeg_set_defaults(&cinfo);
        // The defaults keep CMYK input as CMYK in the file, so YCCK has to be asked for
        // afterwards.
        jpeg_set_colorspace(&cinfo, colour == JpegColour::Cmyk ? JCS_CMYK : JCS_YCCK);
        break;
    }
}

// Adobe's inverted CMYK, as their programs write it with their marker.
void ToInvertedCmyk(QRgb rgb, unsigned char* out)
{
    const int c = 255 - qRed(rgb), m = 255 - qGreen(rgb), y = 255 - qBlue(rgb);
    const int k = std::min({c, m, y});
    const int scale = 255 - k;
    // Takes the shared black out of each ink and stretches the rest to 0..255. Pure black has k =
    // 255 and scale 0, and the test avoids dividing by it. For (200, 100, 50), c, m, y are 55,
    // 155, 205 and k is 55, so the bytes written are 255, 128, 64, 200.
    const auto ink = [&](int value) { return scale == 0 ? 0 : (value - k) * 255 / scale; };
    out[0] = static_cast<unsigned char>(255 - ink(c));
    out[1] = static_cast<unsigned char>(255 - ink(m));
    out[2] = static_cast<unsigned char>(255 - ink(y));
    out[3] = static_cast<unsigned char>(255 - k);
}

// Writes one, three or four bytes for each pixel, matching the input components that SetColour
// chose; `row` must have room for them.
void FillRow(const JpegRecipe& recipe, const PixelSource& pixels, int y, unsigned char* row)
{
    for (int x = 0; x < recipe.width; ++x) {
        const QRgb rgb = pixels(x, y);
        switch (recipe.colour) {
        case JpegColour::Rgb:
            row[3 * x] = static_cast<unsigned char>(qRed(rgb));
            row[3 * x + 1] = static_cast<unsigned char>(qGreen(rgb));
            row[3 * x + 2] = static_cast<unsigned char>(qBlue(rgb));
            break;
        case JpegColour::Gray: row[x] = static_cast<unsigned char>(qGray(rgb)); break;
        case JpegColour::Cmyk:
        case JpegColour::Ycck: ToInvertedCmyk(rgb, row + 4 * x); break;
        }
    }
}

// Runs one whole libjpeg compression into memory. `fillRow` is called once for each line from the
// top and must write samples in the layout of recipe.colour. The order of the calls matters:
// colour, then the other settings, then start, marker, lines and finish.
QByteArray Compress(const JpegRecipe& recipe, const std::function<void(int y, unsigned char* row)>& fillRow)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // A null buffer makes libjpeg allocate one itself and enlarge it as needed; it then belongs to
    // the caller, who frees it below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(recipe.width);
    cinfo.image_height = static_cast<JDIMENSION>(recipe.height);
    SetColour(cinfo, recipe.colour);
    jpeg_set_quality(&cinfo, recipe.quality, TRUE);
    cinfo.arith_code = recipe.arithmetic ? TRUE : FALSE;
    cinfo.restart_in_rows = recipe.restartInterval;
    if (recipe.progressive)
        jpeg_simple_progression(&cinfo);
    // cinfo keeps a pointer into this vector, so it has to stay alive and unchanged until
    // compression is finished.
    std::vector<jpeg_scan_info> script;
    for (const JpegScan& scan : recipe.scans) {
        jpeg_scan_info info {};
        info.comps_in_scan = static_cast<int>(scan.components.size());
        for (std::size_t i = 0; i < scan.components.size(); ++i)
            info.component_index[i] = scan.components[i];
        info.Ss = scan.spectralStart;
        info.Se = scan.spectralEnd;
        info.Ah = scan.approximationHigh;
        info.Al = scan.approximationLow;
        script.push_back(info);
    }
    // Set after jpeg_simple_progression, so a recipe's own scans replace the standard script; with
    // none given, the earlier choice stands.
    if (!script.empty()) {
        cinfo.scan_info = script.data();
        cinfo.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    // Extra markers may be written only between the start and the first line. An orientation of 0
    // means no EXIF segment.
    if (recipe.exifOrientation != 0) {
        const QByteArray exif = ExifSegment(recipe.exifOrientation);
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.constData()),
                          static_cast<unsigned int>(exif.size()));
    }
    // Four bytes for each pixel fit the widest input, CMYK; the narrower layouts leave the rest
    // unused.
    std::vector<unsigned char> row(std::size_t(recipe.width) * 4);
    // libjpeg advances next_scanline itself with each line written, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        fillRow(static_cast<int>(cinfo.next_scanline), row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copied only after finishing, when `buffer` and `size` have their final values, and before
    // the buffer is freed.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

// Mixes position and seed with unsigned arithmetic, where overflow wraps by definition, so equal
// arguments give equal noise in every run.
unsigned Hash(unsigned x, unsigned y, unsigned seed)
{
    unsigned h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smoothly interpolated lattice noise in 0..1 with cells of `cell` pixels.
float ValueNoise(int x, int y, int cell, unsigned seed)
{
    // Splits each coordinate into a cell and a place within it: x = 300 with cells of 256 gives
    // cell 1 and 44/256. Coordinates must not be negative.
    const int cx = x / cell, cy = y / cell;
    const float fx = float(x % cell) / float(cell), fy = float(y % cell) / float(cell);
    const auto at = [&](int i, int j) { return float(Hash(unsigned(cx + i), unsigned(cy + j), seed) & 0xFFFF) / 65535.0f; };
    // Eases the fraction so that the slope is zero at the cell borders and no creases show there:
    // 0.25 becomes about 0.156, and 0.5 stays 0.5.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

} // namespace

QByteArray WriteJpeg(const JpegRecipe& recipe, const PixelSource& pixels)
{
    return Compress(recipe, [&](int y, unsigned char* row) { FillRow(recipe, pixels, y, row); });
}

// Each pixel depends only on x, y and the seed, so rows can be made one at a time and in any
// order. `rgb` needs three bytes for each pixel of `width`.
void PhotoLikeRow(int width, int y, unsigned seed, unsigned char* rgb)
{
    for (int x = 0; x < width; ++x) {
        // Three cell sizes give large shapes, leaf-sized patches and fine grain; each layer has
        // its own seed so that their patterns do not coincide.
        const float shape = ValueNoise(x, y, 256, seed);
        const float leaves = ValueNoise(x, y, 24, seed + 1);
        const float grain = ValueNoise(x, y, 3, seed + 2);
        const float noise = float(Hash(unsigned(x), unsigned(y), seed + 3) & 0xFF) / 255.0f;
        // The weights add up to 1, which keeps the light within 0..1.
        const float light = 0.45f * shape + 0.3f * leaves + 0.15f * grain + 0.1f * noise;
        // A sudden step where the leaf noise passes 0.55 puts hard edges among the smooth
        // gradients.
        const float edge = leaves > 0.55f ? 0.25f : 0.0f;
        rgb[3 * x] = static_cast<unsigned char>(std::clamp(255.0f * (0.6f * light + edge), 0.0f, 255.0f));
        // Green can pass the top: full light with an edge gives 0.9 + 0.125 = 1.025 times 255, so
        // without the clamp the conversion to a byte would go wrong.
        rgb[3 * x + 1] = static_cast<unsigned char>(std::clamp(255.0f * (0.9f * light + 0.5f * edge), 0.0f, 255.0f));
        rgb[3 * x + 2] = static_cast<unsigned char>(std::clamp(255.0f * (0.4f * light + 0.1f * shape), 0.0f, 255.0f));
    }
}

QByteArray WritePhotoLikeJpeg(int width, int height, bool progressive, unsigned seed)
{
    JpegRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.progressive = progressive;
    // PhotoLikeRow writes three bytes for each pixel, so this relies on the recipe's default
    // colour being Rgb.
    return Compress(recipe, [&](int y, unsigned char* row) { PhotoLikeRow(width, y, seed, row); });
}

// Replaces what the file held before; a write that takes fewer bytes than given counts as failure.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Changes only the size the header states; the compressed data stays that of the old picture. The
// array is taken by value, so the caller's bytes are not touched.
QByteArray WithSize(QByteArray jpeg, int width, int height)
{
    // The frame header (SOF0/SOF2): marker, length, precision, height, width.
    for (qsizetype i = 0; i + 8 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // Both numbers are stored high byte first in two bytes: a height of 1000 becomes 0x03,
            // 0xE8. Values above 65535 do not fit.
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            break;
        }
    }
    // Bytes without such a header come back unchanged.
    return jpeg;
}

} // namespace zelanor::fixtures
