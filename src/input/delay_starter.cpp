/*
 * Brings the scene's input up in stages: event system, UI module, pointer input, then gesture
 * controller. One coroutine runs them all, waits between them and finally disables its own
 * component. A step counter records how far it got in case something throws.
 */
#include "input/delay_starter.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "input/gesture_controller.h"
#include "input/pointer_manager.h"
#include "platform/canvas/event_system.h"
#include "platform/content/fields.h"
#include "platform/runtime/log.h"

namespace Qwyn {
namespace {

constexpr std::int32_t kFramesBetweenSteps = 2;

}  // namespace

void QwynInputDelayStarter::Describe(Fields<QwynInputDelayStarter>& fields) {
    fields.Add("eventSystem", &QwynInputDelayStarter::eventSystem);
    fields.Add("uiInputModule", &QwynInputDelayStarter::uiInputModule);
    fields.Add("controller", &QwynInputDelayStarter::controller);
    fields.Add("pointerInput", &QwynInputDelayStarter::pointerInput);
}

Task QwynInputDelayStarter::StartInput() {
    const Ref<Component> self = this;
    std::int32_t step = 0;
    try {
        DestroyOtherEventSystem();
        EngineLog::Info("Starting input start");
        step = 1;
        co_await Frames(kFramesBetweenSteps);

        step = 2;
        // Looked for again, because another event system may have become current during the wait.
        DestroyOtherEventSystem();
        eventSystem->SetEnabled(true);
        EventSystem::SetCurrent(*eventSystem);
        co_await Frames(kFramesBetweenSteps);

        step = 3;
        uiInputModule->SetEnabled(true);
        co_await Frames(kFramesBetweenSteps);

        step = 4;
        pointerInput->SetEnabled(true);
        co_await Frames(kFramesBetweenSteps);

        step = 5;
        controller->SetEnabled(true);
        self->SetEnabled(false);
        EngineLog::Info("Starting input done");
    } catch (...) {
        // A failure while the pointer input is being enabled reads "QwynInputDelayStarter + 4",
        // with the original exception nested inside.
        std::throw_with_nested(std::runtime_error(fmt::format("QwynInputDelayStarter + {}", step)));
    }
}

void QwynInputDelayStarter::DestroyOtherEventSystem() const {
    const Ref<EventSystem> current = EventSystem::Current();
    // The whole object goes, with every component on it; the scene's own event system is spared.
    if (current && current != eventSystem) Destroy(current->Object());
}

}  // namespace Qwyn
