// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two ways the tests make writing fail, for a check that nothing a
// failed write touched is changed: a folder this process may not write into
// (written as an ordinary user) and a full disk (a file size limit).

#include "support/FileTricks.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace zelanor::test_support {

enum class WriteFailure { ReadOnlyFolder, FullDisk };
inline constexpr WriteFailure WriteFailures[] = {WriteFailure::ReadOnlyFolder, WriteFailure::FullDisk};

inline const char* NameOf(WriteFailure failure)
{
    return failure == WriteFailure::FullDisk ? "full disk" : "read-only folder";
}

// Whether this system can bring the failure about; says so when it cannot.
inline bool CanBringAbout(WriteFailure failure)
{
    if (failure == WriteFailure::ReadOnlyFolder && !AsOrdinaryUser::Works()) {
        std::printf("read-only folder left out: permissions cannot take writing away here\n");
        return false;
    }
    if (failure == WriteFailure::FullDisk && !FileSizeLimit::Works()) {
        std::printf("full disk left out: no file size limit to stand in for a full disk here\n");
        return false;
    }
    return true;
}

// While it lives, writes fail so: as an ordinary user, or once a file grows
// past `fullAt` bytes.
class FailingWrites {
public:
    FailingWrites(WriteFailure failure, std::int64_t fullAt)
    {
        if (failure == WriteFailure::ReadOnlyFolder)
            user_.emplace();
        else
            limit_.emplace(fullAt);
    }

private:
    std::optional<AsOrdinaryUser> user_;
    std::optional<FileSizeLimit> limit_;
};

} // namespace zelanor::test_support
