#pragma once

#include <cstdint>
#include <optional>

#include "platform/input/composite.h"

namespace Qwyn {

/// One sample of the mouse, the pen or a finger. What the device does not measure is absent.
struct PointerInput {
    bool Contact = false;
    std::int32_t InputId = 0;  ///< A finger's touch id; see `Helpers` for the others.
    Vec2 Position;             ///< Pixels.
    std::optional<Vec2> Tilt;
    std::optional<float> Pressure;
    std::optional<Vec2> Radius;
    std::optional<float> Twist;
};

/// The binding composite "PointerInput".
class PointerInputComposite final : public CompositeOf<PointerInput> {
public:
    /// Must run before the first `PointerControls` is built.
    static void Register();

    std::span<const CompositePart> Parts() const override;
    PointerInput ReadValue(const CompositeContext& context) const override;
};

}  // namespace Qwyn
