// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/RandomSource.h"

#include <random>

// A repeatable random source: reseeding before a question keeps the sequence
// going instead of restarting it.
class SeededRandom final : public zelanor::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    void Reseed() override { ++reseeds; }
    int Draw(int bound) override { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }

    int reseeds = 0;

private:
    std::mt19937 engine_;
};
