/*
 * Times the work between each `BeginWork` and the `EndWork` that follows it, and sums the run up
 * in one line.
 */
#include "platform/host/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace Qwyn {
namespace {

using Milliseconds = std::chrono::duration<float, std::milli>;
using ProcessorTime = std::chrono::duration<std::clock_t, std::ratio<1, CLOCKS_PER_SEC>>;

}  // namespace

// So far the process has only loaded its libraries, for which the processor time is a fair measure.
FrameStats::FrameStats() : _processBegan(Moment::clock::now() - ProcessorTime(std::clock())) {}

void FrameStats::BeginWork() { _workBegan = Moment::clock::now(); }

void FrameStats::EndWork() {
    const Moment now = Moment::clock::now();
    // The list is empty only while the first frame ends, so this must come before the `push_back`.
    if (_workMs.empty()) _firstFrameMs = Milliseconds(now - _processBegan).count();
    _workMs.push_back(Milliseconds(now - _workBegan).count());
}

std::string FrameStats::Summary() {
    return fmt::format("frames={} first_frame_ms={:.1f} work_p50_ms={:.3f} work_p99_ms={:.3f}", _workMs.size(),
                       _firstFrameMs, Percentile(50), Percentile(99));
}

float FrameStats::Percentile(std::size_t percent) {
    if (_workMs.empty()) return 0;
    // With 200 frames, the 99th percentile is index 198. A percentage below 100 keeps the index
    // inside the list.
    const auto rank = _workMs.begin() + static_cast<std::ptrdiff_t>(_workMs.size() * percent / 100);
    // This reorders the list, which is harmless as nothing depends on the order of the frames.
    std::ranges::nth_element(_workMs, rank);
    return *rank;
}

}  // namespace Qwyn
