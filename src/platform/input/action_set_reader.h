#pragma once

#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "platform/content/json.h"
#include "platform/input/action_set.h"

namespace Qwyn {

/// Fills an action set from its document, and resolves each binding to the controls of the devices.
class ActionSetReader {
public:
    static void Read(const Json& document, InputActionSet& set);

private:
    void ReadMap(const Json& json, InputActionMap& map);
    void ReadAction(const Json& json, InputActionMap& map);
    void ReadBinding(const Json& json, InputActionMap& map);
    void ReadPart(const Json& json, const InputBinding& binding, InputAction& action) const;
    void ReadId(const Json& owner);

    std::set<std::string_view> _ids;
    std::map<const InputAction*, std::optional<ControlLayout>> _expectedLayouts;
    /// The action whose last source is the composite that parts may now follow.
    const InputAction* _composing = nullptr;
};

}  // namespace Qwyn
