// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The texts of what is wrong with a photo set, or with saving one. `set`
// names the set's file as the teacher knows it, `entry` a file inside it.

#include <QString>

#include <vector>

namespace zelanor::photos {

QString SetNotZipError(const QString& set);
QString SetUnreadableError(const QString& set, const QString& cause);
QString SetEmptyError(const QString& set);
QString SetUnsafeNameError(const QString& set, const QString& entry);
QString SetLinkError(const QString& set, const QString& entry);
QString SetTwiceError(const QString& set, const QString& entry);
QString SetTwoSpellingsError(const QString& set, const QString& first, const QString& second);
QString SetTwoRootsError(const QString& set, const QString& first, const QString& second);
QString SetEncryptedError(const QString& set, const QString& entry);
QString SetEntryTooLargeError(const QString& set, const QString& entry, qint64 limit);
QString SetTooLargeError(const QString& set, qint64 limit);
QString SetTooManyEntriesError(const QString& set, qint64 entries, qint64 limit);
QString SetEntryDamagedError(const QString& set, const QString& entry);
QString SetEntryInflatesError(const QString& set, const QString& entry);
// `why` is the photograph's own check's text, which names the file.
QString SetPhotoError(const QString& set, const QString& why);
// A file of a set that looks like a photograph but goes into no place, and why.
struct SetLeftOut {
    QString entry;
    QString why;
    friend bool operator==(const SetLeftOut&, const SetLeftOut&) = default;
};
QString UnknownPlaceWhy();
QString NotPlaceNameWhy();
QString OutsideObrWhy();
// One line a file: "• fotky/jetel.jpg – leží mimo složku obr".
QString SetLeftOutList(const std::vector<SetLeftOut>& leftOut);
// A set with no place's photograph, and what it held instead.
QString SetWithoutPlacesError(const QString& set, const std::vector<SetLeftOut>& leftOut);
// What the question before an import says of them; empty when there are none.
QString SetLeftOutNotice(const std::vector<SetLeftOut>& leftOut);
// What an import that went in says of the files it left out.
QString SetLeftOutReport(const QString& set, const std::vector<SetLeftOut>& leftOut);

// What every refused import adds: the folder is as it was.
QString NothingChanged(const QString& why);

QString SetNoOwnPhotosError(const QString& folder);
QString SetCannotWriteError(const QString& set, const QString& cause);
QString NoImportToUndoError(const QString& folder);

} // namespace zelanor::photos
