// SPDX-License-Identifier: GPL-3.0-or-later

// Writes small JPEG files of every kind the loader handles into a folder, as
// the fuzzer's starting corpus: the kinds of picture, EXIF segments that
// turn a picture or mislead a parser, and the damaged files the loader's
// tests refuse.
//
// Usage: make_seed_corpus <folder>

#include "tools/fixtures/JpegFixtures.h"

#include <QDir>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <vector>

using namespace zelanor::fixtures;

namespace {

// A TIFF structure written entry by entry, little- or big-endian.
class Tiff {
public:
    // Leaves bytes_ 14 long: the six-byte Exif prefix, then an eight-byte TIFF header. TIFF
    // offsets count from the byte-order mark, not from the prefix, so offset 8 is index 14, where
    // the next write lands.
    explicit Tiff(bool bigEndian) : big_(bigEndian)
    {
        bytes_.append("Exif\0\0", 6);
        bytes_.append(big_ ? "MM" : "II");
        Short(42);
        Long(8);  // the first IFD follows the header
    }
    void Short(std::uint16_t value)
    {
        char b[2];
        big_ ? qToBigEndian(value, b) : qToLittleEndian(value, b);
        bytes_.append(b, 2);
    }
    void Long(std::uint32_t value)
    {
        char b[4];
        big_ ? qToBigEndian(value, b) : qToLittleEndian(value, b);
        bytes_.append(b, 4);
    }
    // Writes the twelve bytes of a directory entry. A single short sits in the first two bytes of
    // the four-byte value field: big-endian 6 becomes 00 06 00 00, while Long(6) would give 00 00
    // 00 06 and read as the short 0. Other formats and counts put the value down as one long,
    // whether it is the data or an offset to it.
    void Entry(std::uint16_t tag, std::uint16_t format, std::uint32_t count, std::uint32_t value)
    {
        Short(tag);
        Short(format);
        Long(count);
        if (format == 3 && count == 1) {
            Short(static_cast<std::uint16_t>(value));
            Short(0);
        } else {
            Long(value);
        }
    }
    QByteArray bytes_;

private:
    bool big_;
};

constexpr std::uint16_t kOrientation = 0x0112, kExifPointer = 0x8769, kMakerNote = 0x927c, kMake = 0x010f;
constexpr std::uint16_t kShort = 3, kLong = 4, kAscii = 2, kUndefined = 7;

// Builds a TIFF structure with one directory at offset 8: two bytes of entry count, twelve of
// entry and four of link, so it ends at offset 26. An offset of 8 therefore leads back to the
// directory itself, and a nextIfd of 0 ends the chain.
QByteArray OneEntry(bool bigEndian, std::uint16_t tag, std::uint16_t format, std::uint32_t count, std::uint32_t value,
                    std::uint32_t nextIfd = 0)
{
    Tiff tiff(bigEndian);
    tiff.Short(1);
    tiff.Entry(tag, format, count, value);
    tiff.Long(nextIfd);
    return tiff.bytes_;
}

// The JPEG with an APP1 segment holding `exif` right after its start marker.
QByteArray WithApp1(const QByteArray& jpeg, const QByteArray& exif)
{
    QByteArray segment("\xFF\xE1", 2);
    // The length counts its own two bytes but not the marker, and is big-endian whatever order the
    // TIFF part uses. The 32 bytes from OneEntry give 34, written 00 22. The field has 16 bits, so
    // exif must stay within 65533 bytes.
    const auto length = static_cast<std::uint16_t>(exif.size() + 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const auto colours = [](int x, int y) { return qRgb(x * 8 % 256, y * 8 % 256, (x + y) * 4 % 256); };

    struct Seed { const char* name; JpegRecipe recipe; };
    std::vector<Seed> seeds;
    // The default size is set before change runs, so a seed can override it. 33 by 25 is one pixel
    // more than whole 8-pixel blocks each way, which leaves partly filled blocks at the right and
    // bottom edges.
    const auto add = [&](const char* name, auto change) {
        JpegRecipe recipe;
        recipe.width = 33;
        recipe.height = 25;
        change(recipe);
        seeds.push_back({name, recipe});
    };
    // Must stay first: the damaged files below are made from files.front(), and bad-zero-height
    // repeats this seed's width of 33.
    add("baseline", [](JpegRecipe&) {});
    add("gray", [](JpegRecipe& s) { s.colour = JpegColour::Gray; });
    add("cmyk", [](JpegRecipe& s) { s.colour = JpegColour::Cmyk; });
    add("ycck", [](JpegRecipe& s) { s.colour = JpegColour::Ycck; });
    add("progressive", [](JpegRecipe& s) { s.progressive = true; });
    add("arithmetic", [](JpegRecipe& s) { s.arithmetic = true; });
    add("progressive-arithmetic", [](JpegRecipe& s) { s.progressive = s.arithmetic = true; });
    add("restarts", [](JpegRecipe& s) { s.restartInterval = 1; });
    add("exif-rotated", [](JpegRecipe& s) { s.exifOrientation = 6; });
    add("gray-progressive", [](JpegRecipe& s) { s.colour = JpegColour::Gray; s.progressive = true; });
    add("low-quality", [](JpegRecipe& s) { s.quality = 20; s.width = 200; s.height = 150; });

    std::vector<std::pair<QString, QByteArray>> files;
    for (const Seed& seed : seeds)
        files.emplace_back(QString::fromLatin1(seed.name), WriteJpeg(seed.recipe, colours));

    // EXIF: every orientation in both byte orders, then what a hostile file
    // may put in the TIFF structure.
    JpegRecipe plain;
    plain.width = 17;
    plain.height = 9;
    const QByteArray small = WriteJpeg(plain, colours);
    for (const bool big : {false, true}) {
        // EXIF defines orientations 1 to 8; 0 and 9 lie just outside on either side.
        for (std::uint32_t orientation = 0; orientation <= 9; ++orientation) {
            files.emplace_back(QStringLiteral("exif-orientation-%1-%2").arg(orientation).arg(QLatin1String(big ? "mm" : "ii")),
                               WithApp1(small, OneEntry(big, kOrientation, kShort, 1, orientation)));
        }
    }
    // The loop cases use offset 8 to lead back to their own directory. A directory at 0xFFFFFFF0
    // plus its 18 bytes would wrap to 2 in 32-bit arithmetic. The text value 0x00363636 is stored
    // little-endian as "666" and a zero, four bytes that fit in the entry itself. The huge entry
    // count promises 65535 entries and is followed by one.
    const std::pair<const char*, QByteArray> exifCases[] = {
        {"exif-orientation-as-long", OneEntry(false, kOrientation, kLong, 1, 6)},
        {"exif-orientation-as-text", OneEntry(false, kOrientation, kAscii, 4, 0x00363636)},
        {"exif-orientation-many-values", OneEntry(false, kOrientation, kShort, 2, 6)},
        {"exif-huge-count", OneEntry(false, kOrientation, kShort, 0x7FFFFFFF, 8)},
        {"exif-huge-count-text", OneEntry(true, kMake, kAscii, 0xFFFFFFF0, 8)},
        {"exif-value-beyond-the-end", OneEntry(false, kMake, kAscii, 64, 0xFFFFFF00)},
        {"exif-ifd-beyond-the-end", [] { Tiff t(false); t.bytes_.chop(4); t.Long(0xFFFFFFF0); return t.bytes_; }()},
        {"exif-next-ifd-loops", OneEntry(false, kOrientation, kShort, 1, 3, 8)},
        {"exif-pointer-loops", OneEntry(false, kExifPointer, kLong, 1, 8)},
        {"exif-pointer-beyond-the-end", OneEntry(true, kExifPointer, kLong, 1, 0x7FFFFFFF)},
        {"exif-maker-note", OneEntry(false, kMakerNote, kUndefined, 16, 8)},
        {"exif-entry-count-huge", [] { Tiff t(false); t.Short(0xFFFF); t.Entry(kOrientation, kShort, 1, 6); return t.bytes_; }()},
        {"exif-header-only", QByteArray("Exif\0\0II*\0", 10)},
        {"exif-unknown-byte-order", QByteArray("Exif\0\0XX*\0\x08\0\0\0", 14)},
    };
    for (const auto& [name, exif] : exifCases)
        files.emplace_back(QString::fromLatin1(name), WithApp1(small, exif));

    // Damaged files the loader refuses or shows in part.
    const QByteArray baseline = files.front().second;
    JpegRecipe progressive;
    progressive.progressive = true;
    progressive.width = 40;
    progressive.height = 30;
    // Byte strings with zeros inside need their lengths given. 65000 by 65000 is 4,225,000,000
    // pixels, too many for a signed 32-bit integer though not for an unsigned one.
    const std::pair<const char*, QByteArray> damaged[] = {
        {"bad-empty", {}},
        {"bad-text", "Tolice\n"},
        {"bad-png-named-jpg", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
        {"bad-truncated-header", baseline.left(100)},
        {"bad-truncated-data", baseline.left(baseline.size() * 2 / 3)},
        {"bad-zero-height", WithSize(baseline, 33, 0)},
        {"bad-enormous", WithSize(baseline, 65000, 65000)},
        {"bad-progressive-too-large", WithSize(WriteJpeg(progressive, colours), 15000, 15000)},
    };
    for (const auto& [name, bytes] : damaged)
        files.emplace_back(QString::fromLatin1(name), bytes);

    for (const auto& [name, bytes] : files) {
        const QString path = folder.filePath(name + QStringLiteral(".jpg"));
        // The first failed write ends the run with status 1; files written before it stay in the
        // folder.
        if (!WriteFile(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
