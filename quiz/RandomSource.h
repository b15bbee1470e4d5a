// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace zelanor {

// Where the game's random numbers come from. The program uses the clock-seeded
// source; tests pass a seeded one so that a game is repeatable.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed() = 0;
    // A uniformly distributed integer in 0 .. bound - 1.
    virtual int Draw(int bound) = 0;
};

} // namespace zelanor
