// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Opening a picture file for reading. Only a regular file is opened: a
// directory, a FIFO or a device is refused with a reason, and opening never
// waits for a writer at the other end of a FIFO.

#include <QString>

#include <cstdio>
#include <memory>

namespace zelanor::picture {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct OpenedFile {
    std::unique_ptr<std::FILE, FileCloser> stream;
    QString failure;  // the system's reason when `stream` is empty
};

OpenedFile OpenRegularFile(const QString& path);

} // namespace zelanor::picture
