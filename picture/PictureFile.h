// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Opening a picture file for reading. Only a regular file is opened: a
// directory, a FIFO or a device is refused with a reason, and opening never
// waits for a writer at the other end of a FIFO.

#include <QString>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace zelanor::picture {

// What tells one version of a file from another. A file written again, also
// in place and with its modification time set back (cp -p), or replaced by
// another (rsync -t), has another identity: its change time moves on or its
// inode is another, whatever the writer does to the modification time.
struct FileIdentity {
    std::uint64_t device = 0;  // on Windows the volume's serial number
    std::uint64_t inode = 0;   // on Windows the file index
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct OpenedFile {
    std::unique_ptr<std::FILE, FileCloser> stream;
    QString failure;        // the system's reason when `stream` is empty
    int error = 0;          // its error number (errno's), when the system gave one
    FileIdentity identity;  // of the file opened, read from its descriptor
};

OpenedFile OpenRegularFile(const QString& path);

// For the systems' own implementations: the C library's text for an error
// number ("No such file or directory"), and a file that did not open, for
// that error number or another reason.
QString SystemReason(int error);
OpenedFile FailedToOpen(int error);
OpenedFile FailedToOpen(QString reason);

// The identity of the file the stream reads now; none when it cannot be read.
std::optional<FileIdentity> IdentityOf(std::FILE* stream);
// The identity of the file at `path` now, without opening it; none for
// anything but a regular file.
std::optional<FileIdentity> IdentityAt(const QString& path);

} // namespace zelanor::picture
