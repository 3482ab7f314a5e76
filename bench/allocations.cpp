/*
 * Replaces the global allocation functions with malloc and free, and counts the calls to `operator
 * new` per thread, default array forms included.
 */
#include "allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocationCount = 0;

}  // namespace

std::size_t AllocationCount() { return allocationCount; }

void* operator new(std::size_t size) {
    ++allocationCount;
    // A size of zero becomes 1, because malloc(0) may return null without having failed.
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
