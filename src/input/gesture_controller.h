#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "core/concurrent_event.h"
#include "core/singleton.h"
#include "input/gesture.h"

namespace Qwyn {

class PointerInputManager;
class Text;
struct PointerInput;

/// Follows each pointer from its press to its release, and tells a swipe from a tap from a plain release.
class QwynGestureController : public QwynSingleton<QwynGestureController> {
public:
    static void Describe(Fields<QwynGestureController>& fields);

    /// Every bound is inclusive.
    bool IsValidSwipe(const ActiveGesture& gesture) const;
    bool IsValidTap(const ActiveGesture& gesture) const;
    /// Describes the gesture in the label, if there is one.
    void DebugInfo(const ActiveGesture& gesture) const;

    ConcurrentEvent<TapInput> Pressed;
    /// For each sample of a held pointer.
    ConcurrentEvent<TapInput> UpdatePressed;
    /// For each such sample after which a release would be a swipe.
    ConcurrentEvent<SwipeInput> PotentiallySwiped;

    // A release raises the first of these that fits.
    ConcurrentEvent<SwipeInput> Swiped;
    ConcurrentEvent<TapInput> Tapped;
    ConcurrentEvent<TapInput> Released;

private:
    void OnStart() override;
    std::int32_t ExecutionOrder() const override { return -1; }

    void OnPressed(const PointerInput& sample, double time);
    void OnDragged(const PointerInput& sample, double time);
    void OnReleased(const PointerInput& sample, double time);

    Ref<PointerInputManager> inputManager;
    float maxTapDuration = 0.2f;    ///< Seconds.
    float maxTapDrift = 5;          ///< Pixels.
    float maxSwipeDuration = 0.5f;  ///< Seconds.
    float minSwipeDistance = 10;    ///< Pixels.
    float swipeDirectionSamenessThreshold = 0.6f;
    Ref<Text> label;

    std::map<std::int32_t, std::shared_ptr<ActiveGesture>> activeGestures;
};

}  // namespace Qwyn
