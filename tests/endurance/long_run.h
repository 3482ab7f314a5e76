#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>

namespace Qwyn {

/// The size of an endurance test: its short form, or its long one when QWYN_LONG_RUN is set.
inline int Rounds(int shortForm, int longForm) { return std::getenv("QWYN_LONG_RUN") ? longForm : shortForm; }

/// A test's own random choices. They are the same in every run; GTEST_RANDOM_SEED gives others.
class Dice {
public:
    explicit Dice(int stream = 0) {
        std::seed_seq seed{GTEST_FLAG_GET(random_seed), stream};
        _engine.seed(seed);
    }

    std::size_t Below(std::size_t count) { return _engine() % count; }
    bool OneIn(std::size_t count) { return Below(count) == 0; }
    float Between(float min, float max) { return min + (max - min) * static_cast<float>(Below(10'001)) / 10'000; }
    const auto& Among(const auto& choices) { return choices[Below(std::size(choices))]; }

private:
    std::mt19937 _engine;
};

}  // namespace Qwyn
