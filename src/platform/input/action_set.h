#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/action.h"
#include "platform/runtime/ref.h"

namespace Qwyn {

/// A way of playing: the bindings of one group, and the devices that they need.
struct ControlScheme {
    struct Device {
        std::string devicePath;
        bool isOptional = false;
        bool isOR = false;  ///< Stands in for the device before it.
    };

    std::string name;
    std::string bindingGroup;
    std::vector<Device> devices;
};

/// Actions that are enabled and disabled together.
class InputActionMap {
public:
    const std::string& Name() const { return _name; }
    /// A missing action is a `ContentError`.
    InputAction& Action(std::string_view name);

    bool Enabled() const { return _enabled; }
    /// What is held already starts nothing, except in an action with "initialStateCheck".
    void Enable() { SetEnabled(true); }
    /// An action in progress ends without a cancel.
    void Disable() { SetEnabled(false); }

private:
    friend class ActionSetReader;
    friend class InputActionSet;

    InputAction* FindAction(std::string_view name);
    void SetEnabled(bool enabled);

    std::string _name;
    std::deque<InputAction> _actions;
    std::deque<InputBinding> _bindings;
    bool _enabled = false;
};

/// Maps of actions, bound to the devices by a JSON document (docs/input.md). It starts disabled.
class InputActionSet final : public EngineObject {
public:
    /// `source` names the text in errors. A malformed set is a `ContentError` with its place.
    static std::shared_ptr<InputActionSet> FromJson(std::string_view text, std::string source);

    const std::string& Name() const { return _name; }
    /// A missing map is a `ContentError`.
    InputActionMap& Map(std::string_view name);
    std::vector<InputAction*> Actions();
    /// The first of that name in any map, or null.
    InputAction* FindAction(std::string_view name);
    /// The first with that path in any map, or null.
    const InputBinding* FindBinding(std::string_view path) const;
    std::span<const ControlScheme> ControlSchemes() const { return _controlSchemes; }

    void Enable();
    void Disable();

    /// Without a mask every binding counts.
    const std::optional<BindingMask>& Mask() const { return _mask; }
    void SetMask(std::optional<BindingMask> mask);
    /// Without a list every device counts.
    const std::optional<std::vector<DeviceKind>>& DeviceList() const { return _deviceList; }
    void SetDeviceList(std::optional<std::vector<DeviceKind>> devices);

private:
    friend class ActionSetReader;

    template <class Visit>
    void ForEachAction(Visit visit);
    void FilterControls();
    void BeginFrame();
    void TakeReport(DeviceKind device);

    std::string _name;
    std::deque<InputActionMap> _maps;
    std::vector<ControlScheme> _controlSchemes;
    std::optional<BindingMask> _mask;
    std::optional<std::vector<DeviceKind>> _deviceList;
};

}  // namespace Qwyn
