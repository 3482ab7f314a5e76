#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Qwyn {

/// Holds frames to a rate by sleeping, and keeps their lengths even.
class FramePacer {
public:
    /// Sleeps until the next frame is due, and returns the seconds that it should account for. The jitter of waking up
    /// is spread over the following frames, so their sum stays true to the clock.
    double AwaitFrame(std::int32_t framesPerSecond);

private:
    using Moment = std::chrono::steady_clock::time_point;

    std::optional<Moment> _lastBegan;
    Moment _due;
    double _unaccounted = 0;  ///< Seconds that have passed but that no frame has been given yet.
};

}  // namespace Qwyn
