// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A teacher's photograph made ready for its place: read, turned upright,
// shrunk, flattened onto white, turned into sRGB and encoded, or, for an
// upright JPEG in sRGB that is small enough and whole, its file's own bytes.
//
// The intake's door. The first bytes say what a file is (SourceFormat.h); a
// JPEG is decoded by the quiz's own decoder (picture/), a phone's HEIC or a
// web page's AVIF by libheif (HeifPhoto.h), anything else by Qt's image
// readers. A JPEG's header tells its profile and whether it is CMYK
// (JpegColours.h); CMYK inks go into sRGB through LittleCMS (CmykColours.h),
// other profiles through Qt (SrgbColours.h); libjpeg encodes the result
// (JpegEncoder.h). What goes wrong is told in the texts of PhotoErrors.h.
// Nothing here knows a folder or writes a file: the teacher's folder
// (folder/) and the photo sets (sets/) take the bytes from here.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zelanor::photos {

// The longest edge a place's photograph keeps, in pixels.
inline constexpr int kMaxLongEdge = 3840;

struct PreparedPhoto {
    QByteArray jpeg;  // the place's new file
    QString error;    // why there is none
    bool ok() const { return error.isEmpty(); }
};

PreparedPhoto PrepareFile(const QString& path);
// The photograph in `bytes`, a file's whole content; `shownName` names it in messages.
PreparedPhoto PrepareBytes(const QByteArray& bytes, const QString& shownName);
PreparedPhoto PrepareImage(const QImage& image, const QString& description);

// The picture shrunk smoothly so that its long edge is at most kMaxLongEdge
// (never enlarged) and flattened onto white, in 32-bit RGB, still in the
// colour space it came in.
QImage PixelsForPlace(QImage image);

// What a photograph other than a JPEG may take when decoded at full size
// before it is shrunk: 256 MB, 64 megapixels of 32-bit pixels.
inline constexpr qint64 kMaxOtherDecodeBytes = qint64(256) << 20;

} // namespace zelanor::photos
