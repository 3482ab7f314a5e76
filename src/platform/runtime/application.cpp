#include "platform/runtime/application.h"

#include "platform/runtime/hooks.h"
#include "platform/runtime/log.h"

namespace Qwyn {

void Application::SetPaused(bool paused) {
    if (paused == _isPaused) return;
    _isPaused = paused;
    Hooks::Pause(paused);
    Guarded([paused] { PauseChanged.Raise(paused); });
}

}  // namespace Qwyn
