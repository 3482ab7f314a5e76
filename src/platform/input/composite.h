#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/binding.h"

namespace Qwyn {

struct CompositePart {
    std::string_view name;
    ControlLayout layout;
};

/// The parts of one composite binding, by their place in `BindingComposite::Parts`.
///
/// Only the device that reported is read, so a value never mixes the mouse with the pen. Of several controls the
/// strongest gives the part, and a part without any reads as zero.
class CompositeContext {
public:
    CompositeContext(std::span<const BoundControl> controls, DeviceKind device)
        : _controls(controls), _device(device) {}

    bool ReadButton(std::size_t part) const { return Read(part).x >= kPressThreshold; }
    float ReadAxis(std::size_t part) const { return static_cast<float>(Read(part).x); }
    std::int32_t ReadInteger(std::size_t part) const { return Saturate(Read(part).x); }
    Vec2 ReadVector2(std::size_t part) const { return Read(part); }

private:
    ControlValue Read(std::size_t part) const;

    std::span<const BoundControl> _controls;
    DeviceKind _device;
};

/// A kind of binding that makes one value of several controls. Derive from `CompositeOf`.
class BindingComposite {
public:
    virtual ~BindingComposite() = default;

    /// Makes the kind known to the action sets that are read from now on. "2DVector" is built in.
    static void Register(std::string kind, std::unique_ptr<const BindingComposite> composite);
    static const BindingComposite* Find(std::string_view kind);

    virtual std::span<const CompositePart> Parts() const = 0;
};

template <class Value>
class CompositeOf : public BindingComposite {
public:
    virtual Value ReadValue(const CompositeContext& context) const = 0;
};

}  // namespace Qwyn
