#pragma once

#include <cstdint>

namespace Qwyn {

/// Raises a counter for as long as it lives, to tell how deeply calls are nested.
class ScopedCount {
public:
    explicit ScopedCount(std::int32_t& count) : _count(++count) {}
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;
    ~ScopedCount() { --_count; }

private:
    std::int32_t& _count;
};

}  // namespace Qwyn
