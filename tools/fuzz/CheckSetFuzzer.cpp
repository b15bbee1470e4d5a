// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the photo set's check, as a set opened from a file
// manager meets it: the archive's directory and names through libzip, the
// entries read in bounded chunks, and every place's photograph checked as one
// put in by hand. The limits are the program's scaled down, so that an input
// claiming large or many entries reaches the refusals quickly.

#include "sets/SetCheck.h"

#include <cstddef>
#include <cstdint>

using namespace zelanor::photos;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const SetLimits limits{.maxEntries = 64, .maxEntryBytes = 1 << 20, .maxTotalBytes = 4 << 20};
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CheckedSet set = CheckSetData(bytes, QStringLiteral("sada.zelanor"), limits);
    if (set.ok() == set.photos.empty())
        __builtin_trap();  // photographs exactly when the set passed
    return 0;
}
