#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/runtime/component.h"

namespace Qwyn {

/// Thousands of components outgrow the processor's cache. A walk over them calls this at each `index`, to have those
/// that come next fetched meanwhile: first a component, and when that has arrived, its object. `at` may give null.
template <class At>
void PrefetchAhead(std::size_t index, std::size_t count, At at) {
    constexpr std::size_t kLead = 12;
    constexpr std::size_t kCacheLine = 64;
    const auto fetch = [](const void* memory, std::size_t size) {
        for (std::size_t offset = 0; offset < size; offset += kCacheLine) {
            __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(memory) + offset));
        }
    };
    if (index + kLead >= count) return;
    if (const Component* later = at(index + kLead)) fetch(later, 3 * kCacheLine);
    if (const Component* sooner = at(index + kLead / 2)) fetch(&sooner->Object(), sizeof(SceneObject));
}

}  // namespace Qwyn
