/*
 * Builds rotations from angles or directions, and converts points and placements between a
 * placement's space and the one around it. Degenerate input, such as a vector without direction or
 * a scale of zero, gets a defined result instead of a division by zero.
 */
#include "platform/runtime/math.h"

namespace Qwyn {
namespace {

constexpr float kTinyLength = 1e-5f;

Vec3 Unscale(Vec3 vector, Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        if (scale[axis] != 0) vector[axis] /= scale[axis];
    }
    return vector;
}

}  // namespace

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > kTinyLength ? vector / length : Vec3();
}

Quat Euler(Vec3 degrees) {
    const auto about = [](Vec3 axis, float angle) { return glm::angleAxis(glm::radians(angle), axis); };
    // The rightmost factor acts first, so changing the order changes the rotation.
    return about(kUp, degrees.y) * about(kRight, degrees.x) * about(kForward, degrees.z);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3() ? Quat() : glm::angleAxis(glm::radians(degrees), axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3()) return {};
    Vec3 right = Normalized(glm::cross(up, forward));
    // `up` is parallel to `forward`, or zero, so another helper axis is needed: for `forward` (0,
    // 1, 0), -z gives `right` (1, 0, 0).
    if (right == Vec3()) right = Normalized(glm::cross(std::abs(forward.z) < 0.9f ? -kForward : kUp, forward));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

// Undoes `Apply` in reverse order. The conjugate is the inverse only while `rotation` has unit
// length.
Vec3 Placement::Unapply(Vec3 point) const { return Unscale(glm::conjugate(rotation) * (point - position), scale); }

Placement Placement::Unapply(const Placement& outer) const {
    return {Unapply(outer.position), glm::normalize(glm::conjugate(rotation) * outer.rotation),
            Unscale(outer.scale, scale)};
}

Mat4 Placement::Matrix() const {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Placement Blend(const Placement& from, const Placement& to, float t) {
    // `Lerp` clamps `t` itself, but `slerp` would extrapolate.
    return {Lerp(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, Clamp01(t)),
            Lerp(from.scale, to.scale, t)};
}

}  // namespace Qwyn
