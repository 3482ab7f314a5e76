#include "platform/runtime/random.h"

#include <random>

namespace Qwyn {
namespace {

// The standard fixes this generator's numbers but not those of its distributions, so the scaling is done here.
std::mt19937 generator;

}  // namespace

void Random::Seed(std::uint32_t seed) { generator.seed(seed); }

float Random::Range(float min, float max) {
    const double fraction = static_cast<double>(generator()) / std::mt19937::max();
    return static_cast<float>(min + (static_cast<double>(max) - min) * fraction);
}

std::size_t Random::Index(std::size_t count) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(generator()) * count) >> std::mt19937::word_size);
}

}  // namespace Qwyn
