/*
 * Defines the composite that joins separate controls into one PointerInput sample. ReadValue
 * fetches each part by its index in kParts and leaves the optional measurements empty when their
 * control reads as nothing.
 */
#include "input/pointer_input.h"

namespace Qwyn {
namespace {

// Each enumerator is the index of its part in kParts, so both must change together: kPosition is
// 2, the third entry.
enum : std::size_t { kContact, kInputId, kPosition, kPressure, kRadius, kTilt, kTwist };

constexpr CompositePart kParts[] = {{"contact", ControlLayout::Button},   {"inputId", ControlLayout::Integer},
                                    {"position", ControlLayout::Vector2}, {"pressure", ControlLayout::Axis},
                                    {"radius", ControlLayout::Vector2},   {"tilt", ControlLayout::Vector2},
                                    {"twist", ControlLayout::Axis}};

// Compared with a squared length, so a tilt shorter than about 0.00001 counts as none.
constexpr float kLeastSquaredTilt = 1e-10f;

}  // namespace

void PointerInputComposite::Register() {
    BindingComposite::Register("PointerInput", std::make_unique<PointerInputComposite>());
}

std::span<const CompositePart> PointerInputComposite::Parts() const { return kParts; }

PointerInput PointerInputComposite::ReadValue(const CompositeContext& context) const {
    PointerInput sample{context.ReadButton(kContact), context.ReadInteger(kInputId), context.ReadVector2(kPosition)};
    if (const Vec2 tilt = context.ReadVector2(kTilt); glm::dot(tilt, tilt) >= kLeastSquaredTilt) sample.Tilt = tilt;
    // Zero means not measured, so readers must expect an empty value and not a zero.
    if (const float pressure = context.ReadAxis(kPressure); pressure > 0) sample.Pressure = pressure;
    if (const Vec2 radius = context.ReadVector2(kRadius); glm::dot(radius, radius) > 0) sample.Radius = radius;
    if (const float twist = context.ReadAxis(kTwist); twist > 0) sample.Twist = twist;
    return sample;
}

}  // namespace Qwyn
