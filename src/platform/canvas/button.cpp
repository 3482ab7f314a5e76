/*
 * Animates a button's press and decides whether it accepts the pointer. `_depth` runs from 0, at
 * rest, to 1, fully pressed; OnUpdate moves it and DrawnScale turns it into a size.
 */
#include "platform/canvas/button.h"

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/content/fields.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

constexpr float kSinkSeconds = 0.05f;
constexpr float kRiseSeconds = 0.12f;

bool HoldsAGraphicAtOrBelow(const SceneObject& object) {
    return object.Get<Graphic>() ||
           std::ranges::any_of(object.Children(), [](const auto& child) { return HoldsAGraphicAtOrBelow(*child); });
}

}  // namespace

void Button::Describe(Fields<Button>& fields) {
    fields.Add("pressScale", &Button::_pressScale).Range(0.1, 2);
    fields.Add("onPointerDown", &Button::onPointerDown);
    fields.Add("onClick", &Button::onClick);
    fields.NeedsInScene({Holding<EventSystem>()});  // Which presses it.
    // A press finds the button above the graphic that it hits.
    fields.NeedsOnObject({{"holds a graphic, or has one below it, for presses to hit", HoldsAGraphicAtOrBelow}});
}

bool Button::AcceptsPointer() const {
    if (!IsActive()) return false;
    // Climbs from the button's own object to the root. A single active group that is not
    // interactable blocks the button, whatever the others say.
    for (Ref<SceneObject> object = Object(); object; object = object->Parent()) {
        const Ref<CanvasGroup> group = object->Get<CanvasGroup>();
        if (group && group->IsActive() && !group->Interactable()) return false;
    }
    return true;
}

float Button::DrawnScale() const { return SmoothStep(1, _pressScale, _depth); }

void Button::OnDeactivate() {
    // Otherwise a button deactivated during a press would come back still held and sunk.
    _isHeld = false;
    _depth = 0;
}

void Button::OnUpdate() {
    // Dividing by the duration gives the share of the way per frame: 0.01 seconds sinks it by 0.2.
    _depth = MoveTowards(_depth, _isHeld ? 1 : 0, Time::UnscaledDelta() / (_isHeld ? kSinkSeconds : kRiseSeconds));
}

}  // namespace Qwyn
