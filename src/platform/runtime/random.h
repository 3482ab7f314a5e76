#pragma once

#include <cstddef>
#include <cstdint>

namespace Qwyn {

/// The one random source. The same seed gives the same numbers on every machine.
class Random {
public:
    static void Seed(std::uint32_t seed);
    /// Uniform from `min` to `max`, both included.
    static float Range(float min, float max);
    /// Uniform from 0 up to but not including `count`; 0 when `count` is 0.
    static std::size_t Index(std::size_t count);
};

}  // namespace Qwyn
