// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/RandomSource.h"

#include <random>

namespace zelanor {

// Reseeds from the high-resolution clock, once at start and before each question.
class ClockRandomSource final : public RandomSource {
public:
    ClockRandomSource();
    void Reseed() override;
    int Draw(int bound) override;

private:
    std::mt19937 engine_;
};

} // namespace zelanor
