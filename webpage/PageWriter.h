// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A teacher's photographs saved as one web page that plays the quiz in any
// browser, offline: the page the build put together (zelanor-web.html,
// compiled in) with every place's picture filled in. Each picture, the
// teacher's photo or else the demo drawing, is decoded as the quiz decodes
// it, shrunk for phones and encoded again by the program's own JPEG encoder
// (no EXIF), so a pupil's phone loads a few megabytes, not a camera's.

#include <QByteArray>
#include <QString>

namespace zelanor::web {

// The long edge of a picture on the page, in pixels.
inline constexpr int kPagePictureEdge = 1280;
inline constexpr int kPageJpegQuality = 70;
// About what e-mail lets through, once the attachment is encoded for mail.
inline constexpr qint64 kMailLimitBytes = 18'000'000;

struct MadePage {
    QByteArray html;
    // What went wrong, naming the file; empty when the page was made.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The page of a teacher's folder: each place's photo, the demo drawing
// where the place has no file. A place the quiz could not show, or no such
// folder, fails the whole page.
MadePage MakePageOfFolder(const QString& folder);
// The page of a photo set: its photographs, the demo drawings elsewhere.
MadePage MakePageOfSet(const QString& setPath);
// MakePageOfSet for a set's file name (unless it names a folder),
// MakePageOfFolder otherwise.
MadePage MakePage(const QString& folderOrSet);

// Writes the page at `pagePath` in one step: a page that cannot be written
// leaves the file that was there whole. The error text, empty on success.
QString SavePage(const MadePage& page, const QString& pagePath);

// The page's size as the teacher reads it: "7,9 MB".
QString PageSizeText(qint64 bytes);

} // namespace zelanor::web
