// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelanor::picture {

namespace {

// Opens regular files through POSIX calls and reads their identities from stat and fstat.
// OpenRegularFile opens first and checks afterwards on the descriptor, so that the type check, the
// identity and the later reads concern one file even when the path is replaced meanwhile. Until
// fdopen succeeds, a failure after the open has to close the descriptor; from then on the stream
// owns it.
std::int64_t Nanoseconds(const timespec& time)
{
    // Widened before multiplying, to count in 64 bits: 2 s and 5 ns give 2000000005.
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity IdentityFrom(const struct stat& status)
{
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::int64_t(status.st_size),
            Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

} // namespace

OpenedFile OpenRegularFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FailedToOpen(errno);

    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return FailedToOpen(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return S_ISDIR(status.st_mode) ? FailedToOpen(EISDIR) : FailedToOpen(QStringLiteral("Not a regular file"));
    }
    // Only the open needed the flag. If the flags cannot be read, they stay as they are.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        const int error = errno;
        ::close(fd);
        return FailedToOpen(error);
    }
    return {std::unique_ptr<std::FILE, FileCloser>(stream), {}, 0, IdentityFrom(status)};
}

std::optional<FileIdentity> IdentityOf(std::FILE* stream)
{
    struct stat status {};
    if (!stream || ::fstat(::fileno(stream), &status) != 0)
        return std::nullopt;
    return IdentityFrom(status);
}

std::optional<FileIdentity> IdentityAt(const QString& path)
{
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file gives the identity of its target.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return IdentityFrom(status);
}

} // namespace zelanor::picture
