// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FileTricks.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <windows.h>

namespace zelanor::test_support {

namespace {

// Does the file tricks through the Windows API and reports false where the system has no
// counterpart. Handle opens a file for a single call and closes it again, and both time functions
// go through it, so a failed open simply comes out as a failed read or write. The user and
// size-limit classes do nothing here, and their Works() tells tests to leave those cases out. The
// shared folder setting is a real registry value, saved on construction and put back on
// destruction.
class Handle {
public:
    Handle(const QString& path, DWORD access)
        : handle_(CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool ReadTimes(FILE_BASIC_INFO& times) const
    {
        return handle_ != INVALID_HANDLE_VALUE
               && GetFileInformationByHandleEx(handle_, FileBasicInfo, &times, sizeof times);
    }
    bool WriteTimes(FILE_BASIC_INFO& times) const
    {
        return handle_ != INVALID_HANDLE_VALUE
               && SetFileInformationByHandle(handle_, FileBasicInfo, &times, sizeof times);
    }

private:
    HANDLE handle_;
};

} // namespace

// Windows has no FIFOs in the file system, and its links need privileges an
// ordinary user lacks.
bool MakeFifo(const QString&) { return false; }
bool MakeDanglingLink(const QString&, const QString&) { return false; }

bool ReplaceByRenaming(const QString& from, const QString& to)
{
    // Without a flag that allows copying, a move to another volume fails instead of turning into a
    // copy that is not one step.
    return MoveFileExW(QDir::toNativeSeparators(from).toStdWString().c_str(),
                       QDir::toNativeSeparators(to).toStdWString().c_str(), MOVEFILE_REPLACE_EXISTING);
}

FileTimes TimesOf(const QString& path)
{
    FILE_BASIC_INFO times{};
    // The temporary Handle lives until the condition has been evaluated, so the file is closed
    // again before the times are returned.
    if (!Handle(path, FILE_READ_ATTRIBUTES).ReadTimes(times))
        return {};
    // Both are counts of 100 nanoseconds, so they can be compared with each other but not with the
    // nanoseconds used on Unix.
    return {times.LastWriteTime.QuadPart, times.ChangeTime.QuadPart};
}

bool SetModificationTime(const QString& path, std::int64_t modified)
{
    // Zero leaves a time as it is.
    FILE_BASIC_INFO times{};
    // The remaining fields stay zero, so the creation, access and change times and the attributes
    // are not set by this call.
    times.LastWriteTime.QuadPart = modified;
    return Handle(path, FILE_WRITE_ATTRIBUTES).WriteTimes(times);
}

// Reading is taken away through access lists, not through the permission
// bits the tests set.
AsOrdinaryUser::AsOrdinaryUser() = default;
AsOrdinaryUser::~AsOrdinaryUser() = default;
bool AsOrdinaryUser::Works() { return false; }
// The process is left unchanged and would start as the current user, so callers have to ask
// Works() first.
void AsOrdinaryUser::StartsAsOne(QProcess&) {}

FileSizeLimit::FileSizeLimit(std::int64_t) {}
FileSizeLimit::~FileSizeLimit() = default;
bool FileSizeLimit::Works() { return false; }

namespace {

// Constructor and destructor both open this key in the 64-bit registry view; with different views
// they would save one value and restore another.
const QString InstallersKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zelanor");

} // namespace

// The installers' own value in HKLM, which only an administrator may write
// (and everyone under Wine).
SharedFolderSetting::SharedFolderSetting(const QString& folder)
{
    QSettings settings(InstallersKey, QSettings::Registry64Format);
    // A missing value reads as an empty string, so no setting and an empty setting are the same
    // from here on.
    previous_ = settings.value(QStringLiteral("TeacherFolder")).toString();
    if (folder.isEmpty())
        settings.remove(QStringLiteral("TeacherFolder"));
    else
        settings.setValue(QStringLiteral("TeacherFolder"), folder);
    settings.sync();
    // Without the right to write to the key, sync() leaves an error in the status, and Works()
    // then returns false.
    works_ = settings.status() == QSettings::NoError;
}

SharedFolderSetting::~SharedFolderSetting()
{
    QSettings settings(InstallersKey, QSettings::Registry64Format);
    // Empty means there was nothing to restore, so the value is removed and not left behind as an
    // empty one.
    if (previous_.isEmpty())
        settings.remove(QStringLiteral("TeacherFolder"));
    else
        settings.setValue(QStringLiteral("TeacherFolder"), previous_);
}

} // namespace zelanor::test_support
