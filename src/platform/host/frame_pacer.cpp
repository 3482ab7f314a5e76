#include "platform/host/frame_pacer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace Qwyn {
namespace {

/// A frame that is off by more than this share of its length was really late, and shows it.
constexpr double kJitter = 0.3;
constexpr double kCatchUp = 0.1;

}  // namespace

double FramePacer::AwaitFrame(std::int32_t framesPerSecond) {
    using Seconds = std::chrono::duration<double>;
    const double period = 1.0 / framesPerSecond;

    // Counted from the last due time, so that oversleeping does not add up; but a late frame brings no burst after it.
    _due = std::max(_due + std::chrono::round<Moment::duration>(Seconds(period)), Moment::clock::now());
    std::this_thread::sleep_until(_due);

    const Moment now = Moment::clock::now();
    _unaccounted += _lastBegan ? Seconds(now - *_lastBegan).count() : period;
    _lastBegan = now;

    const double error = _unaccounted - period;
    const double length = std::abs(error) < kJitter * period ? period + kCatchUp * error : std::max(_unaccounted, 0.0);
    _unaccounted -= length;
    return length;
}

}  // namespace Qwyn
