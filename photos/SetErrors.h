// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The texts of what is wrong with a photo set, or with saving one. `set`
// names the set's file as the teacher knows it, `entry` a file inside it.

#include <QString>

namespace zelanor::photos {

QString SetNotZipError(const QString& set);
QString SetUnreadableError(const QString& set, const QString& cause);
QString SetEmptyError(const QString& set);
QString SetWithoutPlacesError(const QString& set);
QString SetUnsafeNameError(const QString& set, const QString& entry);
QString SetLinkError(const QString& set, const QString& entry);
QString SetTwiceError(const QString& set, const QString& entry);
QString SetUnknownPlaceError(const QString& set, const QString& entry);
QString SetEncryptedError(const QString& set, const QString& entry);
QString SetEntryTooLargeError(const QString& set, const QString& entry, qint64 limit);
QString SetTooLargeError(const QString& set, qint64 limit);
QString SetTooManyEntriesError(const QString& set, qint64 entries, qint64 limit);
QString SetEntryDamagedError(const QString& set, const QString& entry);
QString SetEntryInflatesError(const QString& set, const QString& entry);
// `why` is the photograph's own check's text, which names the file.
QString SetPhotoError(const QString& set, const QString& why);
// What every refused import adds: the folder is as it was.
QString NothingChanged(const QString& why);

QString SetNoOwnPhotosError(const QString& folder);
QString SetCannotWriteError(const QString& set, const QString& cause);
QString NoImportToUndoError(const QString& folder);

} // namespace zelanor::photos
