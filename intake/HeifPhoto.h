// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A phone's HEIC or a web page's AVIF photograph through libheif. Of a file
// with several pictures (a burst, a Live Photo) its primary picture is
// taken, tiles and all; its own rotation and mirroring turn it upright, once
// (its EXIF orientation describes the stored picture and is not applied
// again), and its colour profile, ICC or the coded primaries of the stream,
// comes along with the pixels, which are 8 bits a channel also where the
// file holds 10 or 12. A picture that would take more memory than any other
// non-JPEG photograph is refused before it is decoded.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zelanor::photos {

struct HeifPicture {
    QImage image;   // upright, with its colour space
    QString error;  // why there is none, naming `shownName`
    bool ok() const { return error.isEmpty(); }
};

// `format` names the file's kind in messages: "HEIC" or "AVIF".
HeifPicture ReadHeifPicture(const QByteArray& bytes, const QString& shownName, const QString& format);

} // namespace zelanor::photos
