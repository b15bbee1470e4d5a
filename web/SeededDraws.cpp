// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/SeededDraws.h"

namespace zelanor::web {

int SeededDraws::Draw(int bound)
{
    // Numbers past the last whole multiple of `bound` are drawn again, so
    // that every value stays equally likely.
    const auto range = static_cast<std::uint32_t>(bound);
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % range;
    std::uint32_t value = static_cast<std::uint32_t>(engine_());
    while (value >= limit)
        value = static_cast<std::uint32_t>(engine_());
    return static_cast<int>(value % range);
}

} // namespace zelanor::web
