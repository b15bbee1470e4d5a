// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// JPEG files made on the spot for the picture tests, benchmarks and the fuzz
// corpus, through libjpeg's compressor.

#include <QByteArray>
#include <QRgb>

#include <functional>
#include <vector>

namespace zelanor::fixtures {

enum class JpegColour { Rgb, Gray, Cmyk, Ycck };

struct JpegScan {
    std::vector<int> components;
    int spectralStart, spectralEnd, approximationHigh, approximationLow;
};

struct JpegRecipe {
    int width = 64;
    int height = 48;
    JpegColour colour = JpegColour::Rgb;
    int quality = 90;
    bool progressive = false;
    bool arithmetic = false;
    int restartInterval = 0;     // in MCU rows' worth of MCUs; 0 for none
    int exifOrientation = 0;     // 0 writes no EXIF segment
    std::vector<JpegScan> scans; // a scan script of its own when not empty
};

// The colour of each pixel, by column and row.
using PixelSource = std::function<QRgb(int x, int y)>;

QByteArray WriteJpeg(const JpegRecipe& recipe, const PixelSource& pixels);

// Fills a row of RGB bytes with detail like a photograph's: soft shapes, edges
// and fine texture, about 2 to 3 bits a pixel at quality 90.
void PhotoLikeRow(int width, int y, unsigned seed, unsigned char* rgb);
QByteArray WritePhotoLikeJpeg(int width, int height, bool progressive, unsigned seed);

// The JPEG with the height and width in its frame header replaced.
QByteArray WithSize(QByteArray jpeg, int width, int height);

// The bytes as a file; false when it could not be written.
bool WriteFile(const QString& path, const QByteArray& bytes);

} // namespace zelanor::fixtures
