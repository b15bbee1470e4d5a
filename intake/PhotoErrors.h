// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The texts the picture manager shows when a photograph cannot go into its
// place or the picture folder cannot be prepared. Each names the file or
// folder as the teacher knows it (with the system's separators) and the cause.

#include <QSize>
#include <QString>

namespace zelanor::photos {

// The cause behind a system error number (errno's), in Czech where the
// program knows it, else `fallback` (the system's own text).
QString SystemCause(int error, const QString& fallback);

QString CannotReadError(const QString& file, const QString& cause);
QString DirectoryError(const QString& file);
QString NotAPictureError(const QString& file);
// A picture in a format no installed image reader takes; `format` as
// SourceFormat names it ("WebP", "JPEG XL" …).
QString UnreadableFormatError(const QString& file, const QString& format);
QString TruncatedError(const QString& file);
QString DamagedError(const QString& file);
// A HEIC or AVIF file (`format`) whose pictures are all of kinds no decoder here takes.
QString NoHeifPictureError(const QString& file, const QString& format);
// `size` not valid where the file's reader refused it before telling its size.
QString TooLargeError(const QString& file, QSize size);
QString CannotWriteError(const QString& file, const QString& cause);
// `why` is the text of the failed step, such as CannotWriteError's.
QString CannotKeepError(const QString& file, const QString& why);
QString CannotCreateFolderError(const QString& folder, const QString& cause);
// `description` as PutPhotoImage has it, e.g. "obrázek ze schránky".
QString EmptyImageError(const QString& description);
QString NothingToPutBackError(const QString& file);

} // namespace zelanor::photos
