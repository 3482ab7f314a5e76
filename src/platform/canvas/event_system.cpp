/*
 * Finds the button under the pointer and turns a press and release on it into a click.
 * `ProcessCurrent` takes the front entry of the shared list of active event systems and runs the
 * active input module on its object. The module raycasts for a button and keeps it in `_pressed`
 * from press to release.
 */
#include "platform/canvas/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic_walk.h"
#include "platform/content/fields.h"
#include "platform/input/input.h"

namespace Qwyn {
namespace {

/// Canvas units. A pointer that ends further than this from where it went down has dragged, and does not click.
constexpr float kClickReach = 60;

std::vector<Ref<EventSystem>> activeSystems;  ///< The current one first.

bool IsHit(const Graphic& graphic, const Surroundings& around, Vec2 point) {
    if (!graphic.RaycastTarget() || !around.blocksRaycasts || !around.clip.Contains(point)) return false;
    const Placement& placement = graphic.Pose().Drawn();
    // A scale of zero on either axis cannot be undone, so it counts as a miss. Otherwise the point
    // is taken back into the graphic's own space.
    return placement.scale.x != 0 && placement.scale.y != 0 &&
           around.rect.Contains(placement.Unapply(Vec3(point, placement.position.z)));
}

Ref<Button> ButtonAt(const EventSystem& system, Vec2 point) {
    const Ref<SceneObject> hit = system.Raycast(point);
    const Ref<Button> button = hit ? hit->GetInParents<Button>() : nullptr;
    return button && button->AcceptsPointer() ? button : nullptr;
}

}  // namespace

void EventSystem::Describe(Fields<EventSystem>& fields) {
    fields.NeedsOnObject({Holding<UiInputModule>()});  // Without it, no press reaches a button.
}

Ref<EventSystem> EventSystem::Current() { return activeSystems.empty() ? nullptr : activeSystems.front(); }

void EventSystem::SetCurrent(EventSystem& system) {
    const auto place = std::ranges::find(activeSystems, Ref(system));
    // Moves the entry to the front and keeps the others in order: A, B, C becomes C, A, B, so A
    // takes over again when C is deactivated.
    if (place != activeSystems.end()) std::rotate(activeSystems.begin(), place, place + 1);
}

Ref<SceneObject> EventSystem::Raycast(Vec2 point) const {
    Ref<SceneObject> frontmost;
    ForEachGraphic([&](const Graphic& graphic, const Surroundings& around) {
        // A later hit replaces an earlier one, so this relies on a back-to-front walk.
        if (IsHit(graphic, around, point)) frontmost = graphic.Object();
    });
    return frontmost;
}

bool EventSystem::IsPointerOverUi() const { return static_cast<bool>(Raycast(Input::Pointer().position)); }

void EventSystem::OnActivate() { activeSystems.emplace_back(this); }

void EventSystem::OnDeactivate() { std::erase(activeSystems, Ref(this)); }

void UiInputModule::ProcessCurrent() {
    const Ref<EventSystem> system = EventSystem::Current();
    const Ref<UiInputModule> module = system ? system->Object().Get<UiInputModule>() : nullptr;
    if (module && module->IsActive()) module->Process(*system);
}

void UiInputModule::OnDeactivate() { LetGo(); }

void UiInputModule::Process(const EventSystem& system) {
    const PrimaryPointer pointer = Input::Pointer();
    if (pointer.wasPressed) {
        LetGo();
        _pressed = ButtonAt(system, pointer.pressPosition);
        if (_pressed) {
            _pressed->_isHeld = true;
            _pressed->onPointerDown.Raise();
        }
    }
    if (!_pressed) return;

    // At a scale factor of 2 the reach is 120 pixels. A pointer that strays and comes back while
    // held marks the button as held again.
    const bool isOver = glm::distance(pointer.position, pointer.pressPosition) <= kClickReach * Canvas::ScaleFactor() &&
                        ButtonAt(system, pointer.position) == _pressed;
    _pressed->_isHeld = isOver;
    if (pointer.isHeld) return;
    // The button is let go before its click, so `_pressed` is already empty while the click's
    // handlers run.
    const Ref<Button> button = LetGo();
    if (isOver && pointer.wasReleased && !pointer.wasCanceled) button->Click();
}

Ref<Button> UiInputModule::LetGo() {
    if (_pressed) _pressed->_isHeld = false;
    return std::exchange(_pressed, nullptr);
}

}  // namespace Qwyn
