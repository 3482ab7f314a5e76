#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/controls.h"

namespace Qwyn {

/// One entry of a map's "bindings", as it was written.
struct InputBinding {
    std::string name;
    std::string path;  ///< Of a composite, its kind.
    std::vector<std::string> groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

/// Lets only the bindings count that belong to one of these groups. An empty name stands for no group.
struct BindingMask {
    bool Admits(const InputBinding& binding) const;

    std::vector<std::string> groups;
};

/// A control that a binding has been resolved to.
struct BoundControl {
    const InputControl* control;
    const InputBinding* binding;
    std::size_t part = 0;  ///< Within a composite.
    bool counts = true;    ///< False while the mask or the device list shuts it out.
    ControlValue lastSeen;
};

/// From this value on a control counts as pressed.
inline constexpr double kPressThreshold = 0.5;

}  // namespace Qwyn
