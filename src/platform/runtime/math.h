#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace Qwyn {

// Space is left-handed: x right, y up, z forward. Vectors start as zero, rotations and matrices as the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

/// A non-number gives 0.
constexpr float Clamp01(float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; }

/// `t` is clamped to 0 to 1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * Clamp01(t);
}

/// Steps towards `target` and never passes it.
inline float MoveTowards(float current, float target, float step) {
    return std::abs(target - current) <= step ? target : current + std::copysign(step, target - current);
}

/// Eases in and out; `t` is clamped to 0 to 1.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return from + (to - from) * t * t * (3 - 2 * t);
}

/// Truncates towards zero and stops at the limits of the integer; a non-number gives 0.
template <std::integral Integer = std::int32_t>
Integer Saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return value >= static_cast<double>(Limits::max()) ? Limits::max() : static_cast<Integer>(value);
}

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) { return Saturate(static_cast<double>(a) + b); }

/// A vector too short to have a direction gives zero.
Vec3 Normalized(Vec3 vector);

/// Degrees, applied about z, then x, then y.
Quat Euler(Vec3 degrees);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns z onto `forward`, with y as near to `up` as it can be. A zero `forward` gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

/// A position, a rotation and a scale. Scale acts along the object's own axes, so nothing is ever sheared.
struct Placement {
    /// From this placement's space into the space around it.
    Vec3 Apply(Vec3 point) const { return position + rotation * (scale * point); }
    Placement Apply(const Placement& inner) const {
        return {Apply(inner.position), rotation * inner.rotation, scale * inner.scale};
    }
    /// From the space around this placement into its own. An axis of scale zero counts as unscaled.
    Vec3 Unapply(Vec3 point) const;
    Placement Unapply(const Placement& outer) const;

    Mat4 Matrix() const;

    Vec3 position;
    Quat rotation;
    Vec3 scale{1};
};

Placement Blend(const Placement& from, const Placement& to, float t);

}  // namespace Qwyn
