/*
 * Ties a component's switch and routines to the hook machinery. A switch changed before creation
 * is only stored, and the base versions of the update hooks report themselves as unused, which
 * takes the class out of that pass.
 */
#include "platform/runtime/component.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "platform/runtime/hooks.h"

namespace Qwyn {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_isCreated) Hooks::Synchronise(*this);
}

Routine Component::StartRoutine(Routine routine) {
    if (!Object().ActiveInHierarchy()) {
        throw std::logic_error(fmt::format("a routine cannot start on the inactive object \"{}\"", Object().Name()));
    }
    // Set before the routine's first step runs, so that a step that stops all routines is not
    // ignored.
    _hasRoutines = true;
    routine.StartOn(*this);
    return routine;
}

void Component::StopAllRoutines() {
    if (std::exchange(_hasRoutines, false)) Routine::StopAllOn(*this);
}

void Component::OnFixedUpdate() { Hooks::NoteUnused(*this, Pass::FixedUpdate); }

void Component::OnUpdate() { Hooks::NoteUnused(*this, Pass::Update); }

void Component::OnLateUpdate() { Hooks::NoteUnused(*this, Pass::LateUpdate); }

void Component::OnGui() { Hooks::NoteUnused(*this, Pass::Gui); }

}  // namespace Qwyn
