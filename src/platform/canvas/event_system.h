#pragma once

#include "platform/runtime/component.h"

namespace Qwyn {

class Button;

/// Finds what lies under the pointer. Buttons answer only while the current one has an active `UiInputModule`.
class EventSystem final : public Component {
public:
    static void Describe(Fields<EventSystem>& fields);

    /// Of those that are active, the one last made current, or else the oldest. Empty when none is active.
    static Ref<EventSystem> Current();
    /// Does nothing for one that is not active.
    static void SetCurrent(EventSystem& system);

    /// The frontmost raycast target at a point in screen pixels, if there is one.
    Ref<SceneObject> Raycast(Vec2 point) const;
    /// Whether there is one under the mouse or finger.
    bool IsPointerOverUi() const;

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

/// Turns the pointer into presses and clicks of buttons, for the event system on its object.
class UiInputModule final : public Component {
public:
    /// Lets the module of the current event system read this frame's pointer.
    static void ProcessCurrent();

private:
    void OnDeactivate() override;

    void Process(const EventSystem& system);
    /// Returns the button that was pressed.
    Ref<Button> LetGo();

    Ref<Button> _pressed;
};

}  // namespace Qwyn
