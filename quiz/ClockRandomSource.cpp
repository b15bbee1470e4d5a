// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/ClockRandomSource.h"

#include <chrono>

namespace zelanor {

// Seeds a Mersenne Twister from the clock at construction and again on each Reseed; Draw advances
// that one engine.
ClockRandomSource::ClockRandomSource()
{
    Reseed();
}

void ClockRandomSource::Reseed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The seed keeps 32 bits, so the upper half is folded in first.
    engine_.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}

int ClockRandomSource::Draw(int bound)
{
    // Both ends are inclusive; bound must be at least 1.
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

} // namespace zelanor
