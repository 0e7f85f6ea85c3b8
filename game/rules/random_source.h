// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The deal's source of chance: a uniform value 0 <= u < 1, re-seeded before every deal.

#include <chrono>
#include <cstdint>
#include <random>

namespace tolvenare {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual float uniform() = 0;
};

class ClockRandom : public RandomSource {
public:
    void reseed() override {
        generator_.seed(static_cast<std::mt19937::result_type>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    }
    // 24 random bits scaled by 2^-24: every value is an exact float below 1.
    float uniform() override { return static_cast<float>(generator_() >> 8) * 0x1p-24f; }

private:
    std::mt19937 generator_;
};

} // namespace tolvenare
