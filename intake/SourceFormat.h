// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What kind of file a photograph's first bytes say it is, whatever its name
// says: a JPEG goes to libjpeg, a phone's HEIC or a web page's AVIF to
// libheif, anything else to Qt's image readers. The
// picture formats told by their signatures are named, so that a file no
// installed reader takes, or one that fails to read, is never called "not
// a picture".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zelanor::photos {

// Enough of a file's beginning for SourceFormatOf.
inline constexpr int kSourceHeadBytes = 64;

struct SourceFormat {
    enum Kind { Jpeg, Heif, Picture, Unknown } kind = Unknown;
    QString name;          // as a teacher knows it: "HEIC", "AVIF", "WebP", "TIFF" …; empty when Unknown
    QByteArray qtFormat;   // the Qt image reader's name for a Picture: "webp", "tiff" …
};

SourceFormat SourceFormatOf(QByteArrayView head);

// Whether one of the installed Qt image plug-ins reads `format`'s files.
bool QtReads(const SourceFormat& format);

} // namespace zelanor::photos
