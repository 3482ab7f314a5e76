#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace Qwyn {

class EventSystem;
class PointerInputManager;
class QwynGestureController;
class UiInputModule;

/// Enables the four input components of its scene one at a time, two frames apart, and destroys the object of any
/// other event system that is current. The four start disabled.
class QwynInputDelayStarter : public Component {
public:
    static void Describe(Fields<QwynInputDelayStarter>& fields);

private:
    void OnStart() override { StartInput(); }

    Task StartInput();
    void DestroyOtherEventSystem() const;

    Ref<EventSystem> eventSystem;
    Ref<UiInputModule> uiInputModule;
    Ref<QwynGestureController> controller;
    Ref<PointerInputManager> pointerInput;
};

}  // namespace Qwyn
