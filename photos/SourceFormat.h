// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What kind of file a photograph's first bytes say it is, whatever its name
// says: a JPEG goes to libjpeg, a phone's HEIC or AVIF photograph gets advice
// instead of an attempt, anything else goes to Qt's image readers.

#include <QByteArrayView>
#include <QString>

namespace zelanor::photos {

// Enough of a file's beginning for SourceFormatOf.
inline constexpr int kSourceHeadBytes = 64;

struct SourceFormat {
    enum Kind { Jpeg, PhoneFormat, Other } kind = Other;
    QString phoneFormatName;  // "HEIC" or "AVIF" for a PhoneFormat
};

SourceFormat SourceFormatOf(QByteArrayView head);

} // namespace zelanor::photos
