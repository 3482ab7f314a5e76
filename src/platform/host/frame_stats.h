#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Qwyn {

/// How long the first frame was in coming, and how much work each frame was.
class FrameStats {
public:
    FrameStats();

    void BeginWork();
    void EndWork();

    /// "frames=… first_frame_ms=… work_p50_ms=… work_p99_ms=…"
    std::string Summary();

private:
    using Moment = std::chrono::steady_clock::time_point;

    float Percentile(std::size_t percent);

    Moment _processBegan;
    Moment _workBegan;
    float _firstFrameMs = 0;
    std::vector<float> _workMs;
};

}  // namespace Qwyn
