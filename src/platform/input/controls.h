#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/reports.h"

namespace Qwyn {

/// What a control delivers. No device here has a control of the last two.
enum class ControlLayout : std::int32_t { Button, Axis, Integer, Vector2, Vector3, Quaternion };

/// A control that is not a vector uses x alone.
using ControlValue = glm::dvec2;

/// One named piece of a device's state.
struct InputControl {
    /// The controls that a path names:
    /// - "<Mouse>/position/x" is one control of one device;
    /// - "<Touchscreen>/touch*/press" has a star for the rest of a name;
    /// - "*/{Submit}" asks any device for the control that serves a purpose.
    ///
    /// A path to a device that is absent names none. A path that is malformed, or that a present device has no control
    /// for, gives no list at all.
    static std::optional<std::vector<const InputControl*>> Resolve(std::string_view path);

    ControlValue Value() const;
    /// A button can also be read as an axis.
    bool Fits(ControlLayout layout) const;

    DeviceKind device;
    std::string path;  ///< Within the device: "touch0/press".
    /// Points into `Devices::State`. In the order of `ControlLayout`.
    std::variant<const bool*, const float*, const std::int32_t*, const Vec2*> state;
};

}  // namespace Qwyn
