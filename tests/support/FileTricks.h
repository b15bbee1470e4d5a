// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests do to files that has no portable form: special files, file
// times to the system's own precision, reading as a user whom a file's
// permissions stop, and a disk that fills up. Where the system has no such thing, the call says so and
// the case is left out.

#include <QString>

class QProcess;

#include <cstdint>
#include <memory>

class QTemporaryDir;

namespace zelanor::test_support {

// A FIFO, or a link to `target`; false where the system makes none.
bool MakeFifo(const QString& path);
bool MakeDanglingLink(const QString& target, const QString& link);

// Puts `from` in the place of `to` in one step, as rsync does.
bool ReplaceByRenaming(const QString& from, const QString& to);

// The modification and change times in the system's own units.
struct FileTimes {
    std::int64_t modified = 0;
    std::int64_t changed = 0;
};
FileTimes TimesOf(const QString& path);
// Sets the modification time back to one that TimesOf read.
bool SetModificationTime(const QString& path, std::int64_t modified);

// While it lives, files on this thread are opened as an ordinary user, so
// that a file's permissions count also when the tests run as root. Unless
// `Works()`, permissions cannot take reading away here.
class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    static bool Works();
    // Starts `process` as that ordinary user, with no groups of its own.
    static void StartsAsOne(QProcess& process);

private:
    int previous_ = 0;
};

// While it lives, no file of this process grows beyond `bytes`: a write past
// it fails as on a full disk, instead of ending the process. Unless
// `Works()`, the system has no such limit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::int64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    static bool Works();

private:
    std::int64_t previous_ = -1;
};

// While it lives, the system's setting that an administrator names the
// teacher's folder of every account with says `folder` (nothing when empty);
// the setting that was there before comes back after. On Linux the setting is
// read from a folder of the test's own. Unless `Works()`, this process may not
// set it.
class SharedFolderSetting {
public:
    explicit SharedFolderSetting(const QString& folder);
    ~SharedFolderSetting();
    SharedFolderSetting(const SharedFolderSetting&) = delete;
    SharedFolderSetting& operator=(const SharedFolderSetting&) = delete;
    bool Works() const { return works_; }

private:
    std::unique_ptr<QTemporaryDir> settings_;
    QString previous_;
    bool works_ = false;
};

} // namespace zelanor::test_support
