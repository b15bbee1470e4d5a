// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/artwork/IndexedPng.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <array>
#include <cstdint>
#include <cstdio>

namespace zelanor::artwork {
namespace {

// Builds a PNG of four bits a pixel by hand, byte for byte. SavePng16Colours prepares the header,
// palette, alpha and pixel bytes in memory, and Chunk wraps each with its length, type and
// checksum, using BigEndian for the numbers and Crc32 for the check. The output file is opened
// after all of that, so a picture refused for its format leaves an existing file untouched. The
// checksum table is built on the first call and reused afterwards.
std::uint32_t Crc32(const QByteArray& bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                // The CRC-32 polynomial is in bit-reversed form here, which is why the register
                // shifts right and its lowest bit decides.
                c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

QByteArray BigEndian(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    // The checksum covers type and data, while the length counts the data alone. For IEND that
    // means length 0 but still a checksum over the four type letters.
    const QByteArray typed = QByteArray(type) + data;
    return BigEndian(static_cast<std::uint32_t>(data.size())) + typed + BigEndian(Crc32(typed));
}

} // namespace

bool SavePng16Colours(const QImage& indexed, const QString& path)
{
    const QList<QRgb> colours = indexed.colorTable();
    if (indexed.format() != QImage::Format_Indexed8 || colours.size() > 16) {
        std::fprintf(stderr, "%s: not a picture of sixteen colours\n", qPrintable(path));
        return false;
    }
    QByteArray header = BigEndian(static_cast<std::uint32_t>(indexed.width()))
        + BigEndian(static_cast<std::uint32_t>(indexed.height()));
    header.append(char(4)); // bit depth
    header.append(char(3)); // indexed colour
    header.append(3, '\0'); // deflate, adaptive filtering, no interlace
    QByteArray palette;
    QByteArray alpha;
    for (const QRgb colour : colours) {
        palette.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
        // One alpha byte per palette entry, in the same order, as tRNS matches PLTE by position.
        alpha.append(char(qAlpha(colour)));
    }
    QByteArray rows;
    for (int y = 0; y < indexed.height(); ++y) {
        rows.append('\0'); // no filter
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); x += 2) {
            // The left pixel takes the high half of the byte: indexes 3 and 10 become 0x3A. A row
            // of 5 pixels takes 3 bytes, the last one padded with 0.
            const int high = line[x] & 0x0F;
            const int low = x + 1 < indexed.width() ? line[x + 1] & 0x0F : 0;
            rows.append(char((high << 4) | low));
        }
    }
    // qCompress prefixes the zlib stream with its length, which PNG does not want.
    const QByteArray deflated = qCompress(rows, 9).mid(4);
    // PNG wants PLTE before tRNS and both before IDAT.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("PLTE", palette)
        + Chunk("tRNS", alpha) + Chunk("IDAT", deflated) + Chunk("IEND", {});
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace zelanor::artwork
