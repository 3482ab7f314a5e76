/*
 * Sorts the pointer manager's presses, drags and releases into gestures. A press opens an entry in
 * activeGestures under the pointer's id, drags add points to it, and a release takes it out and
 * ends it as a swipe, a tap or a plain release. Samples whose id has no entry are dropped, so the
 * map alone decides which pointers count. Listeners get records built on the same shared gesture
 * that the map holds.
 */
#include "input/gesture_controller.h"

#include "input/pointer_manager.h"
#include "platform/canvas/text.h"
#include "platform/content/fields.h"

namespace Qwyn {
namespace {

/// A record needs an event system, so none is built for nobody.
template <class Record>
void Raise(const ConcurrentEvent<Record>& event, const std::shared_ptr<ActiveGesture>& gesture) {
    if (event.HasHandlers()) event.Raise(Record(gesture));
}

}  // namespace

void QwynGestureController::Describe(Fields<QwynGestureController>& fields) {
    fields.Add("inputManager", &QwynGestureController::inputManager);
    fields.Add("maxTapDuration", &QwynGestureController::maxTapDuration).Range(0, kLongestTime);
    fields.Add("maxTapDrift", &QwynGestureController::maxTapDrift);
    fields.Add("maxSwipeDuration", &QwynGestureController::maxSwipeDuration).Range(0, kLongestTime);
    fields.Add("minSwipeDistance", &QwynGestureController::minSwipeDistance);
    fields.Add("swipeDirectionSamenessThreshold", &QwynGestureController::swipeDirectionSamenessThreshold);
    fields.Add("label", &QwynGestureController::label).Optional();
}

// With the default bounds, 40 pixels in 0.3 seconds at a sameness of 0.7 is a swipe; the same path
// in 0.6 seconds is not.
bool QwynGestureController::IsValidSwipe(const ActiveGesture& gesture) const {
    return gesture.TravelDistance >= minSwipeDistance && gesture.Duration() <= maxSwipeDuration &&
           gesture.SwipeDirectionSameness >= swipeDirectionSamenessThreshold;
}

bool QwynGestureController::IsValidTap(const ActiveGesture& gesture) const {
    return gesture.TravelDistance <= maxTapDrift && gesture.Duration() <= maxTapDuration;
}

void QwynGestureController::DebugInfo(const ActiveGesture& gesture) const {
    if (label) label->SetText(gesture.DebugText());
}

void QwynGestureController::OnStart() {
    // The manager must be set by now, whereas the label may stay empty.
    inputManager->Pressed.Subscribe(this, &QwynGestureController::OnPressed);
    inputManager->Dragged.Subscribe(this, &QwynGestureController::OnDragged);
    inputManager->Released.Subscribe(this, &QwynGestureController::OnReleased);
}

void QwynGestureController::OnPressed(const PointerInput& sample, double time) {
    // When another pointer lifts, the manager reports the next move of this one as a press.
    if (activeGestures.contains(sample.InputId)) return OnDragged(sample, time);

    const auto gesture = std::make_shared<ActiveGesture>(sample.InputId, sample.Position, time);
    activeGestures.emplace(sample.InputId, gesture);
    DebugInfo(*gesture);
    Raise(Pressed, gesture);
}

void QwynGestureController::OnDragged(const PointerInput& sample, double time) {
    const auto entry = activeGestures.find(sample.InputId);
    // A second finger that lands during a drag arrives here without a press, so it has no entry.
    if (entry == activeGestures.end()) return;

    const std::shared_ptr<ActiveGesture>& gesture = entry->second;
    // The point goes in first, so that listeners and the swipe test see the gesture with this
    // sample included.
    gesture->SubmitPoint(sample.Position, time);
    Raise(UpdatePressed, gesture);
    if (IsValidSwipe(*gesture)) Raise(PotentiallySwiped, gesture);
    DebugInfo(*gesture);
}

void QwynGestureController::OnReleased(const PointerInput& sample, double time) {
    // Extracting ends the gesture before any listener runs, while the extracted node keeps it
    // alive to the end of this method.
    const auto entry = activeGestures.extract(sample.InputId);
    // Hovering samples also come as releases and find nothing to end.
    if (!entry) return;

    const std::shared_ptr<ActiveGesture>& gesture = entry.mapped();
    gesture->SubmitPoint(sample.Position, time);
    if (IsValidSwipe(*gesture)) {
        Raise(Swiped, gesture);
    } else {
        // Reached only when the swipe test fails, so a swipe wins where the bounds overlap. By
        // default 3 pixels in 0.1 seconds is a tap, and 3 pixels in one second is a plain release.
        Raise(IsValidTap(*gesture) ? Tapped : Released, gesture);
    }
    DebugInfo(*gesture);
}

}  // namespace Qwyn
