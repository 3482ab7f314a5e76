/*
 * Looks up maps, actions and bindings by name, and passes the device events on to the actions.
 * `FromJson` fills a set and then subscribes it; from then on `BeginFrame` runs the initial checks
 * that are owed, and `TakeReport` hands out each report. Switching a map on or off and changing
 * the mask or the device list end in `InputAction::Reset`, so an action in progress is forgotten
 * without a cancel.
 */
#include "platform/input/action_set.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/input/action_set_reader.h"
#include "platform/input/devices.h"
#include "platform/runtime/errors.h"

namespace Qwyn {

InputAction& InputActionMap::Action(std::string_view name) {
    if (InputAction* action = FindAction(name)) return *action;
    throw ContentError(fmt::format("The action map \"{}\" has no action \"{}\"", _name, name));
}

InputAction* InputActionMap::FindAction(std::string_view name) {
    const auto action = std::ranges::find(_actions, name, &InputAction::Name);
    return action == _actions.end() ? nullptr : &*action;
}

void InputActionMap::SetEnabled(bool enabled) {
    // Without this, a second `Enable` would reset actions that are in progress.
    if (_enabled == enabled) return;
    _enabled = enabled;
    for (InputAction& action : _actions) {
        // Comes before `Reset`, which reads it to decide whether an initial check is owed.
        action._isEnabled = enabled;
        action.Reset();
    }
}

std::shared_ptr<InputActionSet> InputActionSet::FromJson(std::string_view text, std::string source) {
    auto set = std::make_shared<InputActionSet>();
    ActionSetReader::Read(Json::Parse(text, std::move(source)), *set);
    // Subscribed only after the reading, which throws on a malformed document.
    Devices::FrameBegan.Subscribe(set.get(), &InputActionSet::BeginFrame);
    Devices::Reported.Subscribe(set.get(), &InputActionSet::TakeReport);
    return set;
}

template <class Visit>
void InputActionSet::ForEachAction(Visit visit) {
    const auto pin = shared_from_this();  // A listener may let go of the set.
    for (InputActionMap& map : _maps) {
        for (InputAction& action : map._actions) visit(action);
    }
}

InputActionMap& InputActionSet::Map(std::string_view name) {
    const auto map = std::ranges::find(_maps, name, &InputActionMap::Name);
    if (map == _maps.end()) throw ContentError(fmt::format("The action set \"{}\" has no map \"{}\"", _name, name));
    return *map;
}

// The pointers lead into the set itself and last no longer than it does.
std::vector<InputAction*> InputActionSet::Actions() {
    std::vector<InputAction*> actions;
    ForEachAction([&actions](InputAction& action) { actions.push_back(&action); });
    return actions;
}

// Action names are unique within one map only, so if two maps share a name, the earlier map
// answers.
InputAction* InputActionSet::FindAction(std::string_view name) {
    for (InputActionMap& map : _maps) {
        if (InputAction* action = map.FindAction(name)) return action;
    }
    return nullptr;
}

const InputBinding* InputActionSet::FindBinding(std::string_view path) const {
    for (const InputActionMap& map : _maps) {
        const auto binding = std::ranges::find(map._bindings, path, &InputBinding::path);
        if (binding != map._bindings.end()) return &*binding;
    }
    return nullptr;
}

void InputActionSet::Enable() {
    for (InputActionMap& map : _maps) map.Enable();
}

void InputActionSet::Disable() {
    for (InputActionMap& map : _maps) map.Disable();
}

void InputActionSet::SetMask(std::optional<BindingMask> mask) {
    _mask = std::move(mask);
    FilterControls();
}

void InputActionSet::SetDeviceList(std::optional<std::vector<DeviceKind>> devices) {
    _deviceList = std::move(devices);
    FilterControls();
}

void InputActionSet::FilterControls() {
    ForEachAction([this](InputAction& action) {
        for (ActionSource& source : action._sources) {
            for (BoundControl& bound : source.controls) {
                // No list lets every device count, while an empty list lets none.
                const bool isListed = !_deviceList || std::ranges::count(*_deviceList, bound.control->device) > 0;
                bound.counts = isListed && (!_mask || _mask->Admits(*bound.binding));
            }
        }
        // `Notice` skips a control that does not count, so its last seen value may be old. Taking
        // it anew keeps the control from showing up as a change once it counts again.
        action.Reset();
    });
}

void InputActionSet::BeginFrame() {
    ForEachAction([](InputAction& action) { action.CheckInitialState(); });
}

void InputActionSet::TakeReport(DeviceKind device) {
    // Two passes, so that a listener of one action finds the pass-through actions already
    // following this device.
    ForEachAction([device](InputAction& action) { action.Notice(device); });
    ForEachAction([device](InputAction& action) { action.Announce(device); });
}

}  // namespace Qwyn
