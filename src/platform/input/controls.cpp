/*
 * Lists the device controls once and finds them by path. Each control holds a pointer into the
 * live device state, so the list needs no refresh and `Value` reads what the state holds at that
 * moment. `Resolve` takes the device off a path and compares the rest, name by name, with the
 * list. The pointers that it gives out stay valid because the list is constant once built.
 */
#include "platform/input/controls.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/input/devices.h"
#include "platform/runtime/enum_names.h"

namespace Qwyn {
namespace {

class ControlList {
public:
    ControlList() {
        const DeviceStates& states = Devices::State();
        AddMouse(states.mouse);
        AddPen(states.pen);
        AddTouch("primaryTouch", states.primaryTouch);
        for (std::size_t slot = 0; slot < states.touches.size(); ++slot) {
            AddTouch(fmt::format("touch{}", slot), states.touches[slot]);
        }
        for (std::size_t key = 0; key < kKeyCount; ++key) {
            std::string name(EnumName(static_cast<Key>(key)));
            // Paths write a key with a small first letter: `Enter` is found as "enter".
            name.front() = static_cast<char>(std::tolower(name.front()));
            Add(DeviceKind::Keyboard, name, states.keys[key]);
        }
        Add(DeviceKind::Keyboard, "{Submit}", states.keys[static_cast<std::size_t>(Key::Enter)]);
        Add(DeviceKind::Keyboard, "{Cancel}", states.keys[static_cast<std::size_t>(Key::Escape)]);
    }

    std::vector<InputControl> all;

private:
    template <class Value>
    void Add(DeviceKind device, const std::string& path, const Value& state) {
        // Keeps the address, not the value, so `state` must be passed by reference all the way
        // from the device states.
        all.push_back({device, path, &state});
        // A vector also lists its axes: "position" adds "position/x" and "position/y".
        if constexpr (std::is_same_v<Value, Vec2>) {
            Add(device, path + "/x", state.x);
            Add(device, path + "/y", state.y);
        }
    }

    void AddMouse(const MouseState& mouse) {
        Add(DeviceKind::Mouse, "position", mouse.position);
        Add(DeviceKind::Mouse, "press", mouse.leftButton);
        Add(DeviceKind::Mouse, "leftButton", mouse.leftButton);
        Add(DeviceKind::Mouse, "rightButton", mouse.rightButton);
        Add(DeviceKind::Mouse, "middleButton", mouse.middleButton);
        Add(DeviceKind::Mouse, "scroll", mouse.scroll);
    }

    void AddPen(const PenReport& pen) {
        Add(DeviceKind::Pen, "position", pen.position);
        Add(DeviceKind::Pen, "tip", pen.tip);
        Add(DeviceKind::Pen, "pressure", pen.pressure);
        Add(DeviceKind::Pen, "tilt", pen.tilt);
        Add(DeviceKind::Pen, "twist", pen.twist);
    }

    void AddTouch(const std::string& name, const TouchState& touch) {
        Add(DeviceKind::Touchscreen, name + "/position", touch.position);
        Add(DeviceKind::Touchscreen, name + "/press", touch.press);
        Add(DeviceKind::Touchscreen, name + "/touchId", touch.touchId);
        Add(DeviceKind::Touchscreen, name + "/pressure", touch.pressure);
        Add(DeviceKind::Touchscreen, name + "/radius", touch.radius);
    }
};

/// Takes the first name off a path.
std::string_view TakeName(std::string_view& path) {
    const std::string_view name = path.substr(0, path.find('/'));
    // Drops the slash too. The last name has none, and the `min` keeps the cut within the text.
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    return name;
}

bool Matches(std::string_view pattern, std::string_view path) {
    while (!pattern.empty() && !path.empty()) {
        const std::string_view wanted = TakeName(pattern);
        const std::string_view name = TakeName(path);
        const bool fits =
            wanted.ends_with('*') ? name.starts_with(wanted.substr(0, wanted.size() - 1)) : name == wanted;
        if (!fits) return false;
    }
    return pattern.empty() && path.empty();
}

}  // namespace

std::optional<std::vector<const InputControl*>> InputControl::Resolve(std::string_view path) {
    static const ControlList controls;
    std::vector<const InputControl*> found;

    const std::string_view deviceName = TakeName(path);
    // A device alone names no control.
    if (path.empty()) return std::nullopt;
    std::optional<DeviceKind> device;
    if (deviceName != "*") {
        if (!deviceName.starts_with('<') || !deviceName.ends_with('>')) return std::nullopt;
        device = EnumFromName<DeviceKind>(deviceName.substr(1, deviceName.size() - 2));
        // An unknown device gives an empty list, not null, so a binding to it is accepted and adds
        // no controls.
        if (!device) return found;
    }

    for (const InputControl& control : controls.all) {
        if ((!device || control.device == *device) && Matches(path, control.path)) found.push_back(&control);
    }
    // A known device without a match is null, which the reader reports as an error. With "*" the
    // list may stay empty.
    if (device && found.empty()) return std::nullopt;
    return found;
}

ControlValue InputControl::Value() const {
    return std::visit(
        []<class State>(const State* value) {
            if constexpr (std::is_same_v<State, Vec2>) {
                return ControlValue(*value);
            } else {
                // A single number goes into x and leaves y zero, so its length is its magnitude.
                return ControlValue(*value, 0);
            }
        },
        state);
}

bool InputControl::Fits(ControlLayout layout) const {
    // Relies on `ControlLayout` having the order of the variant's alternatives.
    const auto own = static_cast<ControlLayout>(state.index());
    // A button may stand in for an axis, but not the other way round.
    return own == layout || (own == ControlLayout::Button && layout == ControlLayout::Axis);
}

}  // namespace Qwyn
