/*
 * Turns changes of the bound controls into the events of one action. `Notice` compares the live
 * controls with the values last seen and marks the sources that changed; `Announce` clears the
 * marks and lets `AnnounceChange` decide by the action type what to raise. The driver links these
 * calls: the action's value is read from it, and for a Value or Button action it also tells
 * whether one is in progress. `Reset` drops this state without raising anything.
 */
#include "platform/input/action.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/runtime/errors.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

// Goes by the length of the value last noticed, on any device: (0.4, 0.4) has length 0.57 and is
// pressed, though neither axis reaches 0.5.
bool IsPressed(const ActionSource& source) {
    return std::ranges::any_of(source.controls, [](const BoundControl& bound) {
        return bound.counts && glm::length(bound.lastSeen) >= kPressThreshold;
    });
}

// Unlike a press, this asks about the reporting device alone, so a control in use on another
// device does not hold off the cancel.
bool IsActuated(const ActionSource& source, DeviceKind device) {
    return std::ranges::any_of(source.controls, [device](const BoundControl& bound) {
        return bound.counts && bound.control->device == device && bound.lastSeen != ControlValue();
    });
}

}  // namespace

void ActionSource::ThrowWrongType(const std::type_info& type) const {
    const std::string& action = controls.front().binding->action;
    throw InvalidCast(fmt::format("The value of the action \"{}\" is no {}", action, FullTypeName(type)));
}

void InputAction::Reset() {
    _driver = nullptr;
    _owesInitialCheck = _isEnabled && _initialStateCheck;
    for (ActionSource& source : _sources) {
        source.hasChanged = false;
        for (BoundControl& bound : source.controls) {
            // Seen as zero, a control that is in use shows up as a change.
            bound.lastSeen = _owesInitialCheck ? ControlValue() : bound.control->Value();
        }
    }
}

void InputAction::CheckInitialState() {
    if (!std::exchange(_owesInitialCheck, false)) return;
    for (DeviceKind device : {DeviceKind::Mouse, DeviceKind::Pen, DeviceKind::Touchscreen, DeviceKind::Keyboard}) {
        // One device is finished before the next, because the mark on a source does not say which
        // device set it.
        Notice(device);
        Announce(device);
    }
}

void InputAction::Notice(DeviceKind device) {
    if (!_isEnabled) return;
    for (ActionSource& source : _sources) {
        for (BoundControl& bound : source.controls) {
            if (!bound.counts || bound.control->device != device) continue;
            const ControlValue value = bound.control->Value();
            source.hasChanged |= std::exchange(bound.lastSeen, value) != value;
            // A changed source takes over, and the last such one wins. Without a change, the first
            // source of a newly reporting device does.
            if (_type == ActionType::PassThrough && (source.hasChanged || !_driver || _driverDevice != device)) {
                _driver = &source;
                _driverDevice = device;
            }
        }
    }
}

void InputAction::Announce(DeviceKind device) {
    for (ActionSource& source : _sources) {
        if (std::exchange(source.hasChanged, false)) AnnounceChange(source, device);
    }
}

void InputAction::AnnounceChange(const ActionSource& source, DeviceKind device) {
    const ActionContext context(source, device, Time::RealNow());
    if (_type == ActionType::PassThrough) return Raise(Performed, context);

    const bool isButton = _type == ActionType::Button;
    if (isButton ? IsPressed(source) : IsActuated(source, device)) {
        // The driver is set before the events, so a listener that reads the action gets the new
        // value. A control going from 0 to 1 to 0.8 performs a Button action once, and a Value
        // action twice.
        const bool wasWaiting = !std::exchange(_driver, &source);
        _driverDevice = device;
        if (wasWaiting) Raise(Started, context);
        if (wasWaiting || !isButton) Raise(Performed, context);
        return;
    }

    if (isButton) {
        if (!_driver) return;
        // Another source still holds the button down, so it takes over silently and the cancel
        // waits for the last release.
        if (const auto held = std::ranges::find_if(_sources, IsPressed); held != _sources.end()) {
            _driver = &*held;
            _driverDevice = held->controls.front().control->device;
            return;
        }
    }
    // From here the action itself reads as zero, while the context still reads the source that let
    // go.
    _driver = nullptr;
    Raise(Canceled, context);
}

void InputAction::Raise(const Event<ActionContext>& event, const ActionContext& context) const {
    // Asked at each raise, because a listener of `Started` may disable the action, and `Performed`
    // must then stay silent.
    if (_isEnabled) Guarded([&] { event.Raise(context); });
}

}  // namespace Qwyn
