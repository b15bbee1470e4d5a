// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/RandomSource.h"

#include <cstdint>
#include <random>

namespace zelanor::web {

// A repeatable random source whose draws are the same with every standard
// library: the Mersenne Twister's numbers are fixed by the standard, but how
// std::uniform_int_distribution turns them into a range is not, and the page
// (built with another library) must ask a seeded game's questions in the
// order the native build asks them. Reseeding keeps the sequence going.
class SeededDraws final : public RandomSource {
public:
    explicit SeededDraws(std::uint32_t seed) : engine_(seed) {}
    void Reseed() override {}
    int Draw(int bound) override;

private:
    std::mt19937 engine_;
};

} // namespace zelanor::web
