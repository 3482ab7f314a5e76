/*
 * Builds the action set from its JSON document, looks up the maps and actions once, and keeps
 * references to them. Listeners are attached to an action's three phases through one helper, and
 * control schemes are found by name on first use. The references point into the set, so they are
 * good only until Dispose.
 */
#include "input/pointer_controls.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

constexpr std::string_view kUiActions[] = {"Navigate",
                                           "Submit",
                                           "Cancel",
                                           "Point",
                                           "Click",
                                           "ScrollWheel",
                                           "MiddleClick",
                                           "RightClick",
                                           "TrackedDevicePosition",
                                           "TrackedDeviceOrientation"};

// Subscribes under the owner's key and not the listener's, so the earlier listener can be removed
// without knowing who it was. Setting A and then B leaves only B; null stops after the removal.
template <class Listener>
void Listen(InputAction& action, PointerControls& owner, Listener* listener,
            void (Listener::*handler)(const ActionContext&)) {
    for (Event<ActionContext>* event : {&action.Started, &action.Performed, &action.Canceled}) {
        event->Unsubscribe(&owner);
        if (listener) event->Subscribe(&owner, std::bind_front(handler, listener));
    }
}

}  // namespace

void PointerControls::PointerActions::SetCallbacks(IPointerActions* listener) const {
    Listen(Point(), _controls, listener, &IPointerActions::OnPoint);
}

void PointerControls::PlayerActions::SetCallbacks(IPlayerActions* listener) const {
    Listen(Run(), _controls, listener, &IPlayerActions::OnRun);
    Listen(GetAxisX(), _controls, listener, &IPlayerActions::OnGetAxisX);
    Listen(GetAxisY(), _controls, listener, &IPlayerActions::OnGetAxisY);
}

// Members are initialised in the order of their declaration, so _asset has to stay declared ahead
// of the references taken from it.
PointerControls::PointerControls()
    : _asset(InputActionSet::FromJson(kDocument, "PointerControls")),
      _pointer(_asset->Map("pointer")),
      _point(_pointer.Action("point")),
      _player(_asset->Map("Player")),
      _run(_player.Action("Run")),
      _getAxisX(_player.Action("GetAxisX")),
      _getAxisY(_player.Action("GetAxisY")) {
    // Nothing here listens to the UI map, but a document without all of it is refused.
    for (std::string_view name : kUiActions) _asset->Map("UI").Action(name);
}

// A second call does nothing, as the pointer is already null.
void PointerControls::Dispose() {
    if (_asset) _asset->Disable();
    _asset.reset();
}

// A negative index means not looked up yet. If the name matches the second scheme, index becomes 1
// and later calls skip the search. An unknown name throws before index is written, so the next
// call searches again.
const ControlScheme& PointerControls::Scheme(std::string_view name, std::int32_t& index) const {
    const std::span<const ControlScheme> schemes = ControlSchemes();
    if (index < 0) {
        const auto scheme = std::ranges::find(schemes, name, &ControlScheme::name);
        if (scheme == schemes.end()) throw ContentError(fmt::format("There is no control scheme \"{}\"", name));
        index = static_cast<std::int32_t>(scheme - schemes.begin());
    }
    return schemes[static_cast<std::size_t>(index)];
}

}  // namespace Qwyn
