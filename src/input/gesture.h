#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/math.h"

namespace Qwyn {

// Positions and distances are in pixels, times in seconds.

/// The path of one pointer since its press.
class ActiveGesture {
public:
    ActiveGesture(std::int32_t inputId, Vec2 position, double time);

    /// A point that repeats the last position only advances the times.
    void SubmitPoint(Vec2 position, double time);

    double Duration() const { return EndTime - StartTime; }
    /// Ten lines for a debug label.
    std::string DebugText() const;

    std::int32_t InputId;
    Vec2 StartPosition;
    Vec2 PreviousPosition;  ///< Zero until the first movement.
    Vec2 EndPosition;
    double StartTime;
    double PrevTime;
    double EndTime;
    std::int32_t Samples = 1;  ///< The press and each step that moved.
    /// The mean direction of the steps dotted with the overall one: 1 for a straight stroke, 0 back at the start.
    float SwipeDirectionSameness = 1;
    float TravelDistance = 0;

private:
    Vec2 _accumulatedNormalized;
};

/// A gesture seen as a tap. Building one needs a current `EventSystem`.
struct TapInput {
    explicit TapInput(std::shared_ptr<ActiveGesture> gesture);

    std::string ToString() const;

    Vec2 PressPosition;
    Vec2 ReleasePosition;  ///< While the pointer is held, where it is now.
    double TapDuration;
    float TapDrift;  ///< The length of the path.
    double TimeStamp;
    bool IsPointerOverUi;
    std::shared_ptr<ActiveGesture> RawGesture;
};

/// A gesture seen as a swipe. Building one needs a current `EventSystem`.
struct SwipeInput {
    explicit SwipeInput(std::shared_ptr<ActiveGesture> gesture);

    std::string ToString() const;

    std::int32_t InputId;
    Vec2 StartPosition;
    Vec2 PreviousPosition;
    Vec2 EndPosition;
    Vec2 SwipeDirection;          ///< Of length one, or zero back at the start.
    Vec2 SwipeDirectionRightTop;  ///< The direction along the screen's right and up.
    float TravelDistance;
    double SwipeDuration;
    float SwipeVelocity;  ///< Zero for a swipe that took no time.
    float SwipeSameness;
    bool IsPointerOverUi;
    std::shared_ptr<ActiveGesture> RawGesture;
};

}  // namespace Qwyn
