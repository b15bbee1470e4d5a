// SPDX-License-Identifier: GPL-3.0-or-later

// Writes small photographs of every format the photo intake reads into a
// folder, as the photo fuzzer's starting corpus: a picture with transparency
// in each format Qt writes here, and JPEGs turned by EXIF, in grey and in
// CMYK.
//
// Usage: make_photo_seeds <folder>

#include "tools/fixtures/IccProfiles.h"
#include "tools/fixtures/JpegFixtures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <utility>

using namespace zelanor::fixtures;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_photo_seeds <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const auto halves = [](int x, int) { return x < 20 ? qRgb(0, 255, 0) : qRgb(200, 0, 120); };
    QImage picture(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (halves(x, y) & 0xFFFFFF) | (y < 10 ? 0x80000000u : 0xFF000000u));
    }
    QImage p3 = picture;
    p3.setColorSpace(QColorSpace::DisplayP3);
    const auto write = [&folder](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    bool ok = write(QStringLiteral("exif-6.jpg"), WithExifOrientation(WriteJpeg({.width = 40, .height = 30}, halves), 6))
              && write(QStringLiteral("grey.jpg"), WriteJpeg({.width = 40, .height = 30, .colour = JpegColour::Gray,
                                                              .iccProfile = GreyIccProfile(1.8)},
                                                             halves))
              && write(QStringLiteral("cmyk.jpg"), WriteJpeg({.width = 40, .height = 30, .colour = JpegColour::Cmyk}, halves));
    for (const char* format : {"png", "bmp", "gif", "webp", "tiff"}) {
        if (!QImageWriter::supportedImageFormats().contains(format))
            continue;
        for (const auto& [suffix, image] : {std::pair{"", &picture}, std::pair{"-p3", &p3}}) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            ok = ok && image->save(&buffer, format) && write(QString::fromLatin1(format) + QString::fromLatin1(suffix), buffer.data());
        }
    }
    return ok ? 0 : 1;
}
