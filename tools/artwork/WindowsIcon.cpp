// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/artwork/WindowsIcon.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstdint>
#include <cstdio>

namespace zelanor::artwork {
namespace {

// Packs square pictures into one icon file, each as a complete PNG behind a shared directory.
// SaveWindowsIcon encodes the pictures first, because the directory needs each encoded size and
// position before the picture bytes follow. The two little-endian helpers write the directory's
// numbers, and these two sizes tell where the first picture starts. The file is assembled in
// memory and opened last, so a rejected or unencodable picture does not disturb an existing icon.
constexpr int HeaderSize = 6;
constexpr int EntrySize = 16;

void AppendLittleEndian16(QByteArray& bytes, int value)
{
    char field[2];
    qToLittleEndian(static_cast<std::uint16_t>(value), field);
    bytes.append(field, 2);
}

void AppendLittleEndian32(QByteArray& bytes, qsizetype value)
{
    char field[4];
    qToLittleEndian(static_cast<std::uint32_t>(value), field);
    bytes.append(field, 4);
}

} // namespace

bool SaveWindowsIcon(const QList<QImage>& pictures, const QString& path)
{
    QList<QByteArray> pngs;
    for (const QImage& picture : pictures) {
        if (picture.width() != picture.height() || picture.width() < 1 || picture.width() > 256) {
            std::fprintf(stderr, "%s: a %d x %d picture is no icon size\n", qPrintable(path), picture.width(),
                         picture.height());
            return false;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Converting to ARGB32 first fits the 32 bits per pixel that the directory entry states.
        if (!picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) {
            std::fprintf(stderr, "%s: cannot encode the %d-pixel picture as PNG\n", qPrintable(path), picture.width());
            return false;
        }
        pngs.append(png);
    }

    // ICONDIR: reserved, type 1 (icon), count; then one ICONDIRENTRY per picture.
    QByteArray file;
    AppendLittleEndian16(file, 0);
    AppendLittleEndian16(file, 1);
    AppendLittleEndian16(file, static_cast<int>(pictures.size()));
    // Picture data starts behind all the entries: six pictures put the first at 6 + 16 * 6 = 102.
    qsizetype offset = HeaderSize + EntrySize * pictures.size();
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // A width or height of 256 is written as 0.
        const char side = static_cast<char>(pictures[i].width() % 256);
        file.append(side);
        file.append(side);
        file.append('\0'); // no palette
        file.append('\0'); // reserved
        AppendLittleEndian16(file, 1); // colour planes
        AppendLittleEndian16(file, 32); // bits per pixel
        AppendLittleEndian32(file, pngs[i].size());
        AppendLittleEndian32(file, offset);
        offset += pngs[i].size();
    }
    // Same order as the entries above, or their offsets would point at the wrong pictures.
    for (const QByteArray& png : pngs) {
        file.append(png);
    }

    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    // Flushing here brings out an error that buffering would otherwise delay until the file
    // closes, too late to report.
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.flush()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

} // namespace zelanor::artwork
