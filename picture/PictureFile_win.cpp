// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureFile.h"

#include <QDir>

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace zelanor::picture {

namespace {

// The C library's number for a Windows error, so that a picture that cannot
// be opened gives the same reason as on Linux ("No such file or directory",
// "Permission denied").
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    default:
        return EIO;
    }
}

// Through the wide-character API, so that any name opens, whatever the
// system's code page.
std::wstring WideName(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Windows counts file times in 100 ns steps.
std::int64_t Nanoseconds(const LARGE_INTEGER& time)
{
    return std::int64_t(time.QuadPart) * 100;
}

// The volume and file index stand for the device and inode. The change time
// moves on with every write, also when the writer sets the modification time
// back.
std::optional<FileIdentity> IdentityOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION file{};
    FILE_BASIC_INFO times{};
    if (!GetFileInformationByHandle(handle, &file)
        || !GetFileInformationByHandleEx(handle, FileBasicInfo, &times, sizeof times))
        return std::nullopt;
    return FileIdentity{file.dwVolumeSerialNumber,
                        (std::uint64_t(file.nFileIndexHigh) << 32) | file.nFileIndexLow,
                        std::int64_t((std::uint64_t(file.nFileSizeHigh) << 32) | file.nFileSizeLow),
                        Nanoseconds(times.LastWriteTime), Nanoseconds(times.ChangeTime)};
}

bool IsFolder(const std::wstring& name)
{
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Others may go on reading, replacing or deleting the file while it is open.
constexpr DWORD ShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

OpenedFile OpenRegularFile(const QString& path)
{
    const std::wstring name = WideName(path);
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ, ShareEverything, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder is refused as access denied: say what it is, as on Linux.
        if (error == ERROR_ACCESS_DENIED && IsFolder(name))
            return FailedToOpen(EISDIR);
        return FailedToOpen(ErrnoOf(error));
    }
    // A device (CON, NUL, COM1) or a pipe is no picture.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return FailedToOpen(QStringLiteral("Not a regular file"));
    }
    const auto identity = IdentityOfHandle(handle);
    if (!identity) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        return FailedToOpen(ErrnoOf(error));
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return FailedToOpen(EMFILE);
    }
    std::FILE* stream = _fdopen(fd, "rb");
    if (!stream) {
        const int error = errno;
        _close(fd);  // closes the handle too
        return FailedToOpen(error);
    }
    return {std::unique_ptr<std::FILE, FileCloser>(stream), {}, 0, *identity};
}

std::optional<FileIdentity> IdentityOf(std::FILE* stream)
{
    if (!stream)
        return std::nullopt;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    return IdentityOfHandle(handle);
}

std::optional<FileIdentity> IdentityAt(const QString& path)
{
    // Opened for its attributes only, which needs no right to read it.
    HANDLE handle = CreateFileW(WideName(path).c_str(), FILE_READ_ATTRIBUTES, ShareEverything, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<FileIdentity> identity;
    if (GetFileType(handle) == FILE_TYPE_DISK)
        identity = IdentityOfHandle(handle);
    CloseHandle(handle);
    return identity;
}

} // namespace zelanor::picture
