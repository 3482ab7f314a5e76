/*
 * Records one pointer's path and derives tap and swipe readings from it. SubmitPoint extends the
 * gesture and keeps its running totals up to date. TapInput and SwipeInput copy the values of the
 * moment and also share the gesture itself, which may go on growing.
 */
#include "input/gesture.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/canvas/event_system.h"
#include "platform/host/culture.h"
#include "platform/runtime/time.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

// Anything shorter counts as no movement, which keeps a zero length out of the division in
// SubmitPoint.
constexpr float kLeastStep = 8 * std::numeric_limits<float>::denorm_min();

Vec2 Direction(Vec2 from, Vec2 to) { return Normalized(Vec3(to - from, 0)); }

std::string Shown(Vec2 vector) { return fmt::format("({:.1f}, {:.1f})", vector.x, vector.y); }
std::string Shown(bool flag) { return flag ? "True" : "False"; }
std::string Shown(float number) { return Culture::General(number); }

std::string Shown(double number) {
    std::string text = fmt::format("{}", number);
    std::ranges::replace(text, '.', Culture::DecimalSeparator());
    return text;
}

}  // namespace

ActiveGesture::ActiveGesture(std::int32_t inputId, Vec2 position, double time)
    : InputId(inputId),
      StartPosition(position),
      EndPosition(position),
      StartTime(time),
      PrevTime(time),
      EndTime(time) {}

// Press at (0, 0), then submit (10, 0) and (10, 10): Samples is 3, the unit steps average (0.5,
// 0.5), and the dot with the overall direction (0.71, 0.71) gives a sameness of 0.71 over a travel
// distance of 20.
void ActiveGesture::SubmitPoint(Vec2 position, double time) {
    // The times advance before the early return, so a resting pointer still lengthens the
    // duration.
    PrevTime = std::exchange(EndTime, time);
    const Vec2 step = position - EndPosition;
    const float length = glm::length(step);
    if (length < kLeastStep) return;

    Samples = SaturatingAdd(Samples, 1);
    PreviousPosition = std::exchange(EndPosition, position);
    _accumulatedNormalized += step / length;
    // Samples counts the press too, so there is one step fewer, and at least one by now.
    const Vec2 meanDirection = _accumulatedNormalized / static_cast<float>(Samples - 1);
    SwipeDirectionSameness = glm::dot(meanDirection, Direction(StartPosition, position));
    TravelDistance += length;
}

std::string ActiveGesture::DebugText() const {
    return fmt::format(
        "ID: {}\n"
        "Start Position: {}\n"
        "Position: {}\n"
        "Duration: {}\n"
        "Sameness: {}\n"
        "Travel distance: {}\n"
        "Samples: {}\n"
        "Realtime since startup: {}\n"
        "Starting Timestamp: {}\n"
        "Ending Timestamp: {}\n",
        InputId, Shown(StartPosition), Shown(EndPosition), Shown(Duration()), Shown(SwipeDirectionSameness),
        Shown(TravelDistance), Samples, Shown(static_cast<float>(Time::RealNow())), Shown(StartTime), Shown(EndTime));
}

// Members are initialised in the order of their declaration, so RawGesture must stay last: it
// moves the pointer that the others read. The UI test is made now, not at the press.
TapInput::TapInput(std::shared_ptr<ActiveGesture> gesture)
    : PressPosition(gesture->StartPosition),
      ReleasePosition(gesture->EndPosition),
      TapDuration(gesture->Duration()),
      TapDrift(gesture->TravelDistance),
      TimeStamp(gesture->EndTime),
      IsPointerOverUi(EventSystem::Current()->IsPointerOverUi()),
      RawGesture(std::move(gesture)) {}

std::string TapInput::ToString() const {
    return fmt::format("{} PressPosition:{} ReleasePosition{} TapDuration{} TapDrift{} TimeStamp{} IsPointerOverUi{}",
                       FullTypeName<TapInput>(), Shown(PressPosition), Shown(ReleasePosition), Shown(TapDuration),
                       Shown(TapDrift), Shown(TimeStamp), Shown(IsPointerOverUi));
}

// SwipeDirection and SwipeVelocity read members set before them, so the declaration order matters
// here too. Velocity is path length over time: 300 pixels in 0.25 s give 1200, even if the stroke
// bent.
SwipeInput::SwipeInput(std::shared_ptr<ActiveGesture> gesture)
    : InputId(gesture->InputId),
      StartPosition(gesture->StartPosition),
      PreviousPosition(gesture->PreviousPosition),
      EndPosition(gesture->EndPosition),
      SwipeDirection(Direction(StartPosition, EndPosition)),
      SwipeDirectionRightTop(SwipeDirection),
      TravelDistance(gesture->TravelDistance),
      SwipeDuration(gesture->Duration()),
      SwipeVelocity(SwipeDuration > 0 ? static_cast<float>(TravelDistance / SwipeDuration) : 0),
      SwipeSameness(gesture->SwipeDirectionSameness),
      IsPointerOverUi(EventSystem::Current()->IsPointerOverUi()),
      RawGesture(std::move(gesture)) {}

std::string SwipeInput::ToString() const {
    return fmt::format(
        "{} InputId{} StartPosition{} PreviousPosition{} EndPosition{} "
        "SwipeDirection{} SwipeDuration{} TravelDistance{} SwipeSameness{} "
        "IsPointerOverUi{} SwipeDirectionRightTop{} SwipeVelocity{}",
        FullTypeName<SwipeInput>(), InputId, Shown(StartPosition), Shown(PreviousPosition), Shown(EndPosition),
        Shown(SwipeDirection), Shown(SwipeDuration), Shown(TravelDistance), Shown(SwipeSameness),
        Shown(IsPointerOverUi), Shown(SwipeDirectionRightTop), Shown(SwipeVelocity));
}

}  // namespace Qwyn
