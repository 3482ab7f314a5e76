#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/input/composite.h"
#include "platform/runtime/event.h"

namespace Qwyn {

/// One thing that can drive an action: a control, or a composite binding with the controls of its parts.
struct ActionSource {
    /// `float` or `Vec2` of a control; of a composite, its own value type. Any other type is an `InvalidCast`.
    template <class Value>
    Value Read(DeviceKind device) const {
        const CompositeContext context(controls, device);
        if (const auto* typed = dynamic_cast<const CompositeOf<Value>*>(composite)) return typed->ReadValue(context);
        if constexpr (std::is_same_v<Value, float>) {
            if (IsControlOf(ControlLayout::Axis)) return context.ReadAxis(0);
        } else if constexpr (std::is_same_v<Value, Vec2>) {
            if (IsControlOf(ControlLayout::Vector2)) return context.ReadVector2(0);
        }
        ThrowWrongType(typeid(Value));
    }

    bool IsControlOf(ControlLayout layout) const { return !composite && controls.front().control->Fits(layout); }
    [[noreturn]] void ThrowWrongType(const std::type_info& type) const;

    const BindingComposite* composite = nullptr;
    std::vector<BoundControl> controls;
    bool hasChanged = false;  ///< By the report that is being handed out.
};

/// What an action tells its listeners. Valid during the call.
class ActionContext {
public:
    ActionContext(const ActionSource& source, DeviceKind device, double time)
        : _source(source), _device(device), _time(time) {}

    DeviceKind Device() const { return _device; }
    /// When the report took effect, in seconds of real time since start-up.
    double TimeStamp() const { return _time; }

    template <class Value>
    Value ReadValue() const {
        return _source.Read<Value>(_device);
    }

private:
    const ActionSource& _source;
    DeviceKind _device;
    double _time;
};

enum class ActionType : std::int32_t {
    Value,   ///< Performs on each change of a source; one that returns to all zeros cancels.
    Button,  ///< Starts and performs on the first press, cancels on the last release. So does the "Press" interaction.
    PassThrough,  ///< Performs on each change of a source, and never starts or cancels.
};

/// Something that the player can do, whichever controls it is bound to. It is enabled with its map.
class InputAction {
public:
    const std::string& Name() const { return _name; }

    /// The present value of the source that drives the action, or zero without one. A pass-through action follows the
    /// device that reported last, also when its own control stayed as it was.
    template <class Value>
    Value ReadValue() const {
        return _driver ? _driver->Read<Value>(_driverDevice) : Value();
    }

    /// Each raise has its own guard.
    Event<ActionContext> Started;
    Event<ActionContext> Performed;
    Event<ActionContext> Canceled;

private:
    friend class ActionSetReader;
    friend class InputActionMap;
    friend class InputActionSet;

    /// Forgets what was going on, without a word to the listeners, and takes the controls as they are now.
    void Reset();
    void CheckInitialState();
    /// Notes what a report has changed. All actions of a set do so before any of them calls `Announce`.
    void Notice(DeviceKind device);
    void Announce(DeviceKind device);
    void AnnounceChange(const ActionSource& source, DeviceKind device);
    void Raise(const Event<ActionContext>& event, const ActionContext& context) const;

    std::string _name;
    ActionType _type = ActionType::Value;
    bool _initialStateCheck = false;
    std::vector<ActionSource> _sources;

    bool _isEnabled = false;
    bool _owesInitialCheck = false;
    const ActionSource* _driver = nullptr;
    DeviceKind _driverDevice = DeviceKind::Mouse;
};

}  // namespace Qwyn
