/*
 * Pauses once the player is away and the game is playable, whichever comes first.
 */
#include "platform/runtime/application.h"

#include "platform/runtime/hooks.h"
#include "platform/runtime/log.h"

namespace Qwyn {

void Application::SetPaused(bool paused) {
    if (paused == _isPaused) return;
    // Set before the hooks and listeners run, so they already read the new state.
    _isPaused = paused;
    Hooks::Pause(paused);
    Guarded([paused] { PauseChanged.Raise(paused); });
}

void Application::SetPlayerAway(bool isAway) {
    _isPlayerAway = isAway;
    if (_isPlayable) SetPaused(isAway);
}

void Application::SetPlayable() {
    _isPlayable = true;
    if (_isPlayerAway) SetPaused(true);
}

}  // namespace Qwyn
